/*
 * Blog post page: builds "PagePostDetail" and draws failures with fixed messages for three error
 * codes.
 */
#include "Modules/MyGenericPostDetail.h"

void MyGenericPostDetail::initWithModule(OneModule* module)
{
    initWithPage(module, QStringLiteral("PagePostDetail"));
}

void MyGenericPostDetail::failedWithError(const Error& error)
{
    refreshWithFailure(error, {{-1002, "Unsupported URL. Please check your settings."},
                              {-1009, "Your Internet connection appears to be offline."},
                              {-1011, "Request failed. Please check the RSS URL you provided in the settings."}});
}
