/*
 * Checks that RestTransport::redacted removes a built request's query from error texts, whether
 * the query appears percent-encoded, decoded, or standing alone after a word, while the rest of
 * the message is kept.
 */
#include "WebServices/RestTransport.h"

#include <gtest/gtest.h>

TEST(RestTransport, ErrorTextsLoseTheAddressQuery)
{
    // The host variable is set only while the request is built and is cleared at once, since the
    // environment is shared by every test in the process.
    qputenv("ORVALIS_WEBAPI_HOST", "api.test:8443");
    const HTTPRequest request = RestTransport::request(ServiceEndpoints::Server::WebAPI, "rest/login",
                                                       {{"login", "ann"}, {"pwd", "p w&SECRET"}});
    qunsetenv("ORVALIS_WEBAPI_HOST");
    const QString forms[] = {
        "Error transferring https://api.test:8443/rest/login?login=ann&pwd=p%20w%26SECRET - server replied: Gone",
        "Error transferring https://api.test:8443/rest/login?login=ann&pwd=p w&SECRET - server replied: Gone",
        "query login=ann&pwd=p%20w%26SECRET failed",
    };
    for (const QString& text : forms) {
        const QString safe = RestTransport::redacted(text, request);
        EXPECT_FALSE(safe.contains("SECRET")) << safe.toStdString();
        EXPECT_TRUE(safe.contains("Gone") || safe.contains("failed")) << safe.toStdString();
    }
    // Only the query goes: the scheme, host, port and path stay, and the text runs straight on to
    // the server's reply.
    EXPECT_EQ(RestTransport::redacted(forms[0], request),
              "Error transferring https://api.test:8443/rest/login - server replied: Gone");
}
