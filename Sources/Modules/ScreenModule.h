#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericView;

// The base of the module kinds with one page drawn by one preview screen
// (500px, Instagram, SoundCloud, iTunes): every page index names the
// screen's page, the theme goes to the screen and is kept, and the keys of
// the dictionary that neither the base nor the kind reads are written back.
class ScreenModule : public OneModule {
public:
    ~ScreenModule() override;

    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;
    void applyTheme(const QVariantMap& theme) override;
    // Drops the screen's data manager, which cancels a fetch still on its way.
    void deleteModule() override;

protected:
    // The base reading, the kind's default page when the dictionary names
    // none, and the keys that neither the base nor ownKeys name, kept.
    void readBaseSettings(const QVariantMap& settings, const QStringList& ownKeys);
    // The kept keys, with the base keys over them.
    QVariantMap baseSettings() const;

    // The text under the key, unless it is null (never set).
    static void putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value);

    MyGenericView* screen() const { return m_screen.get(); }
    // The screen of the page, in place of the one before, which is dropped.
    void setScreen(std::shared_ptr<MyGenericView> screen) { m_screen = std::move(screen); }
    void startScreen();
    void refreshScreen();

private:
    std::shared_ptr<MyGenericView> m_screen;
    QVariantMap m_carried;
};
