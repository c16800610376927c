/*
 * Saves and reads an iTunes artist's name and id on top of the screen module's base keys. Each
 * load makes a new MyGenericITunes screen and starts its fetch once both values have been read.
 */
#include "Modules/ModuleITunes.h"

#include "Modules/MyGenericITunes.h"
#include "Modules/SettingsValues.h"

namespace {

const QString kArtistName = QStringLiteral("ArtistName");
const QString kITunesID = QStringLiteral("iTunesID");

}

MyGenericITunes* ModuleITunes::genericSound() const
{
    // The cast matches the screen that setSettings sets, which MyGenericITunes::make builds.
    return static_cast<MyGenericITunes*>(screen());
}

QVariantMap ModuleITunes::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, kArtistName, m_artistName);
    putWhenSet(dictionary, kITunesID, m_iTunesID);
    return dictionary;
}

void ModuleITunes::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {kArtistName, kITunesID});
    setScreen(MyGenericITunes::make(this));
    m_artistName = SettingsValues::text(settings, kArtistName);
    m_iTunesID = SettingsValues::text(settings, kITunesID);
    startDataManager();
}
