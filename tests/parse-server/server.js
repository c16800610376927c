// Parse server for the Parse client tests: HTTPS on 127.0.0.1, PostgreSQL,
// stored files on disk. Everything comes from the environment that the test
// harness sets; "ready <port>" on standard output says it answers.
'use strict';

const fs = require('fs');
const https = require('https');
const express = require('express');
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`missing ${name}`);
    process.exit(2);
  }
  return value;
}

async function main() {
  const port = Number(required('PARSE_TEST_PORT'));
  const mount = '/parse';
  const serverURL = `https://127.0.0.1:${port}${mount}`;

  // The files adapter keeps its files under ./files of the working folder.
  process.chdir(required('PARSE_TEST_FILES_DIR'));

  const server = new ParseServer({
    databaseURI: required('PARSE_TEST_DATABASE_URI'),
    appId: required('PARSE_TEST_APP_ID'),
    masterKey: required('PARSE_TEST_MASTER_KEY'),
    masterKeyIps: ['127.0.0.1', '::1'],
    serverURL,
    publicServerURL: serverURL,
    filesAdapter: new FSFilesAdapter(),
    fileUpload: { enableForPublic: true },
    // The classes are made by the harness through /schemas; clients only fill them.
    allowClientClassCreation: false,
    logLevel: 'error',
    logsFolder: process.env.PARSE_SERVER_LOGS_FOLDER,
    silent: true,
    enableInsecureAuthAdapters: false,
  });
  await server.start();

  const app = express();
  app.use(mount, server.app);
  const tls = {
    key: fs.readFileSync(required('PARSE_TEST_TLS_KEY')),
    cert: fs.readFileSync(required('PARSE_TEST_TLS_CERT')),
  };
  const listener = https.createServer(tls, app);
  listener.listen(port, '127.0.0.1', () => console.log(`ready ${port}`));

  const stop = () => listener.close(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  // The harness holds our standard input; when it goes away, so do we.
  process.stdin.on('end', stop);
  process.stdin.resume();
}

main().catch((error) => {
  console.error(error && error.stack ? error.stack : String(error));
  process.exit(1);
});
