#pragma once

#include "Canvas/iOSView.h"

// Holds the place of a page feed as a white box, and keeps the feed's
// "DataManagerValue" for its module, which finds the control by the
// identifier "FacebookFeed" and hands it its settings.
class iOSFacebookFeed : public iOSView {
public:
    // Reads "Identifier" only of the base keys; a zero size stays; mask 39.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // "DataManagerValue" when set.
    QVariantMap settings() const override;
    // Takes "DataManagerValue" when present; an absent key keeps the value.
    void setSettings(const QVariantMap& settings) override;
    // Nothing to push: the box never changes.
    void refresh() override {}

    QString dataManagerValue() const { return m_dataManagerValue; }
    void setDataManagerValue(const QString& value) { m_dataManagerValue = value; }

private:
    QString m_dataManagerValue;
};
