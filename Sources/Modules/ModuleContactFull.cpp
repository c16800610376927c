/*
 * Keeps a contact page's ordered link records and the screen built for them. setSettings splits
 * the dictionary into base keys, links, page settings and carried keys, makes a new screen and
 * feeds it. settings puts the same dictionary back together, carried keys first, so any key
 * written after them wins. refresh and applyTheme pass on to the screen when one exists.
 */
#include "Modules/ModuleContactFull.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericContactFull.h"

namespace {
const QString kLinks = QStringLiteral("Links");
const QString kMainViewSettings = QStringLiteral("MainViewSettings");
}

ModuleContactFull::ModuleContactFull() = default;
ModuleContactFull::~ModuleContactFull() = default;

QString ModuleContactFull::pageAtIndex(qint32) const
{
    return m_genericContact ? m_genericContact->pageMain() : QString();
}

QVariantMap ModuleContactFull::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    dictionary.insert(kLinks, m_links);
    // The page settings come from the screen; when it gives an empty map, the copy read at load is
    // used instead, and with neither the key is left out.
    QVariantMap page = m_genericContact ? m_genericContact->settings() : QVariantMap();
    if (page.isEmpty() && m_readPageSettings)
        page = *m_readPageSettings;
    if (!page.isEmpty())
        dictionary.insert(kMainViewSettings, page);
    return dictionary;
}

void ModuleContactFull::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {kLinks, kMainViewSettings});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    m_links = settings.value(kLinks).toList();
    m_genericContact = std::make_unique<MyGenericContactFull>();
    m_genericContact->initWithModule(this);
    // Cleared first so that a dictionary without the key does not keep the previous load's copy; a
    // value that is not a map is ignored.
    m_readPageSettings.reset();
    const QVariant page = settings.value(kMainViewSettings);
    if (page.typeId() == QMetaType::QVariantMap) {
        m_readPageSettings = page.toMap();
        m_genericContact->setSettings(*m_readPageSettings);
    }
}

void ModuleContactFull::refresh()
{
    if (m_genericContact)
        m_genericContact->refresh();
}

void ModuleContactFull::applyTheme(const QVariantMap& theme)
{
    if (m_genericContact)
        m_genericContact->applyTheme(theme);
    setTheme(theme);
}
