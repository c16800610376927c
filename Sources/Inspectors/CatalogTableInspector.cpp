#include "Inspectors/CatalogTableInspector.h"

#include "App/OneModule.h"
#include "BackOffice/LocalDBManager.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QSignalBlocker>

CatalogTableInspector::CatalogTableInspector(const QString& layoutName, const char* captionKey)
{
    m_oView = InspectorLayout::body(72);
    m_oView->setObjectName(layoutName);
    InspectorLayout::label(Localized(QString::fromLatin1(captionKey)), QRect(16, 8, 228, 20), m_oView);
    m_oPopupSource = InspectorLayout::popup(QRect(16, 30, 228, 26), m_oView, QStringLiteral("SourcePopUp"));
    // Only the user's choice is an action; filling and selecting send none.
    QObject::connect(m_oPopupSource, &QComboBox::activated, this, [this](int) { changeSource(); });
}

CatalogTableInspector::~CatalogTableInspector()
{
    delete m_oView;
}

QWidget* CatalogTableInspector::view() const
{
    return m_oView;
}

void CatalogTableInspector::fillCatalogList()
{
    const QSignalBlocker blocker(m_oPopupSource);
    m_oPopupSource->clear();
    const LocalDBManager& database = LocalDBManager::sharedManager();
    for (qint32 i = 0; i < database.numberOfTables(); ++i) {
        const LocalDBTablePtr table = database.tableAtIndex(i);
        m_oPopupSource->addItem(table ? table->name() : QString());
    }
}

void CatalogTableInspector::selectModuleTable()
{
    const QSignalBlocker blocker(m_oPopupSource);
    // Exact and case-sensitive, as table names are; a null name matches none.
    const QString name = m_module ? m_module->tableName() : QString();
    m_oPopupSource->setCurrentIndex(name.isNull() ? -1 : m_oPopupSource->findText(name));
}

void CatalogTableInspector::changeSource()
{
    if (!m_module || m_oPopupSource->currentIndex() < 0)
        return;
    m_module->setTableName(m_oPopupSource->currentText());
    m_module->restartDataManager();
    // Every page of the module lists the chosen catalog's entries from now
    // on, the one shown in the preview too.
    m_module->refresh();
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}
