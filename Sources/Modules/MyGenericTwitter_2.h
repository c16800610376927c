#pragma once

#include "Modules/MyGenericTwitter.h"

class iOSView;

// The list of tweets under the account's profile: its banner, picture, name,
// "@" account line and counts of tweets, followers and followed accounts,
// from the module's last profile and in its two header colours.
class MyGenericTwitter_2 : public MyGenericTwitter {
public:
    static std::shared_ptr<MyGenericTwitter_2> make(ModuleTwitter* module);

    // Makes the page "PageTwitter_2", becomes its list's source and draws it.
    void initWithModule(OneModule* module) override;
    // The list, then the header. Without a profile the header keeps what it
    // showed (the template's texts and pictures at first) but takes the colours.
    void refresh() override;
    // Only the dictionary under "TwitterSettings", to the page, and its
    // "ListGenericSettings" to the list.
    void setSettings(const QVariantMap& settings) override;

    // The banner address the profile gives, as the app loads it: its mobile size.
    static QString mobileBannerURL(const QString& bannerURL);
    // A count of the profile as the header shows it: plain decimal digits for
    // a number, a text as it is, an empty text when there is no value.
    static QString countText(const QVariant& value);

private:
    MyGenericTwitter_2() = default;
    // The control found by the identifiers, each a direct child of the one before.
    iOSView* headerControl(std::initializer_list<const char*> path) const;
};
