#pragma once

#include "Modules/ScreenModule.h"

class MyGenericITunes;

// The albums and songs of one iTunes artist. The iTunes inspector sets the
// artist's name and id, then sends startDataManager(); refresh() and
// restartDataManager() do nothing.
class ModuleITunes : public ScreenModule {
public:
    QString identifier() const override { return QStringLiteral("ModuleITunes"); }
    QString defaultPage() const override { return QStringLiteral("PageITunes"); }

    QVariantMap settings() const override;
    // Reads the keys, makes a new screen and page, and fetches.
    void setSettings(const QVariantMap& settings) override;
    void startDataManager() override { startScreen(); }

    // The name shown to the user.
    QString artistName() const { return m_artistName; }
    void setArtistName(const QString& name) { m_artistName = name; }
    // The artist's id in the catalogue: the one value the fetch uses.
    QString iTunesID() const { return m_iTunesID; }
    void setITunesID(const QString& id) { m_iTunesID = id; }

    MyGenericITunes* genericSound() const;

private:
    QString m_artistName;
    QString m_iTunesID;
};
