#pragma once

#include "Modules/MyGenericList.h"

class ModuleTwitter;

// The plain list of an account's tweets under the module's title: the page's
// "ListTwitter" asks the module, which owns the data manager, for its rows.
class MyGenericTwitter : public MyGenericList {
public:
    static std::shared_ptr<MyGenericTwitter> make(ModuleTwitter* module);

    // Makes the page "PageTwitter", becomes its list's source and draws it.
    void initWithModule(OneModule* module) override;
    // The module fetches the tweets (its restartDataManager); a screen starts nothing.
    void startDataManager() override {}
    // In words for no connection, an unknown account and the rate limit;
    // otherwise the error's description.
    void failedWithError(const Error& error) override;

    ModuleTwitter* twitterModule() const;

protected:
    MyGenericTwitter() = default;
    // The page of that identifier with its "ListTwitter", then a first refresh.
    void initWithTwitterPage(OneModule* module, const QString& pageIdentifier);
};
