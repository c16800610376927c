/*
 * Builds the plain tweet list: make() creates the screen and calls initWithModule, which sets it
 * up on "PageTwitter" with its list "ListTwitter" and draws it once. Failed loads are shown over
 * the page in fixed words for three codes.
 */
#include "Modules/MyGenericTwitter.h"

#include "Modules/ModuleTwitter.h"

std::shared_ptr<MyGenericTwitter> MyGenericTwitter::make(ModuleTwitter* module)
{
    std::shared_ptr<MyGenericTwitter> screen(new MyGenericTwitter);
    screen->initWithModule(module);
    return screen;
}

void MyGenericTwitter::initWithModule(OneModule* module)
{
    initWithTwitterPage(module, QStringLiteral("PageTwitter"));
}

void MyGenericTwitter::initWithTwitterPage(OneModule* module, const QString& pageIdentifier)
{
    initWithPage(module, pageIdentifier, QStringLiteral("ListTwitter"));
    refresh();
}

ModuleTwitter* MyGenericTwitter::twitterModule() const
{
    // The cast gives null when the module is not a Twitter one.
    return dynamic_cast<ModuleTwitter*>(m_module.data());
}

void MyGenericTwitter::failedWithError(const Error& error)
{
    // Each row is matched against URLError::code of the error, and its text passes through
    // Localized. Any other code falls back to the error's own sentence.
    refreshWithFailure(
        error, {{-1009, "Your Internet connection appears to be offline."},
                {34, "Sorry, this account doesn't exist. Please check your module settings."},
                {88, "Too Many Requests. Rate limit exceeded. please wait for a few minutes before retrying or upgrade "
                     "your Twitter account."}});
}
