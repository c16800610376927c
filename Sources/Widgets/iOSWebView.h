#pragma once

#include "Canvas/iOSView.h"

class iOSWebViewView;

// A live web page on a screen of the designed app (the browser module's
// start page). Keeps only its start address; refresh loads it.
class iOSWebView : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys and "StartURL" when set.
    QVariantMap dictionary() const override;
    // {"StartURL"} when set, else empty.
    QVariantMap settings() const override;
    // The address from "StartURL": an absent key clears it. The page stays until refresh.
    void setSettings(const QVariantMap& settings) override;
    // Loads the start address, cleaned; without one the page shown stays.
    void refresh() override;

    QString startURL() const { return m_startURL; }
    void setStartURL(const QString& url) { m_startURL = url; }

    iOSWebViewView* webViewView() const;

private:
    QString m_startURL;
};
