#pragma once

#include <QByteArray>
#include <QString>

// Takes "--write-png=FOLDER" out of the arguments, before Google Benchmark
// sees them; gives the folder, or an empty text when none was given.
inline QString takePngFolder(int& argc, char** argv)
{
    QString folder;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--write-png="))
            folder = QString::fromLocal8Bit(argument.mid(12));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return folder;
}
