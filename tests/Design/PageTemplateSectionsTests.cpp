// The page-template sections: which thumbnail each highlights for a module,
// and what a change asks of the module and of the workspace.
#include "App/OneModule.h"
#include "Design/AppDesignController.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Design/HeaderItemsControls.h"
#include "Design/PageTemplateBlockController.h"
#include "Design/PageTemplateCellClassController.h"
#include "Design/PageTemplateHeaderController.h"
#include "Design/PageTemplateIdentifierController.h"
#include "Design/PageTemplates.h"
#include "support/RecordingWorkspace.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A module that records what the sections ask of it, in one log with the workspace.
class RecordingModule : public OneModule {
public:
    explicit RecordingModule(QStringList& log)
        : m_log(log)
    {
    }
    void setPageTemplate(const QString& pageIdentifier) override
    {
        m_log << "setPageTemplate " + pageIdentifier;
        setMainPageIdentifier(pageIdentifier);
    }
    qint32 pageHeaderType() const override { return m_headerType; }
    void setPageHeaderType(qint32 type) override
    {
        m_log << QString("setPageHeaderType %1").arg(type);
        m_headerType = type;
    }
    qint32 templateType() const override { return m_templateType; }
    void setTemplateType(qint32 type) override
    {
        m_log << QString("setTemplateType %1").arg(type);
        m_templateType = type;
    }
    void setCellClass(const QString& cellClass) override
    {
        m_log << "setCellClass " + cellClass;
        OneModule::setCellClass(cellClass);
    }
    void restartDataManager() override { m_log << "restartDataManager"; }
    void refresh() override { m_log << "refresh"; }

    qint32 m_headerType = 0;
    qint32 m_templateType = 0;

private:
    QStringList& m_log;
};

PageTemplateList thumbnails(const QStringList& identifiers)
{
    PageTemplateList list;
    for (const QString& identifier : identifiers)
        list << PageTemplates::pageLayoutList(identifier);
    return list;
}

struct Sections : ::testing::Test {
    QStringList log;
    RecordingWorkspace workspace{log};
    RecordingModule module{log};
    PageTemplateIdentifierController identifier;
    PageTemplateBlockController block;
    PageTemplateCellClassController cellClass;
    PageTemplateHeaderController header;
};

TEST_F(Sections, HighlightTheLastMatchOrNothing)
{
    const QStringList abc{"A", "B", "C"};
    const QStringList twice{"A", "B", "A"};
    enum Kind { Identifier, Block, CellClass };
    // Rows run in turn on the same sections, as modules are selected one after the other.
    const struct {
        Kind kind;
        QString value; // the main page or cell style; for the block section, its template type
        QStringList offered;
        qint64 highlighted;
    } rows[] = {
        {Identifier, "B", abc, 1},
        {Identifier, "Z", abc, -1}, // never the previous module's choice
        {Identifier, "A", twice, 2},
        {Identifier, "", {}, -1},
        {CellClass, "C", abc, 2},
        {CellClass, "Z", abc, -1},
        {CellClass, "A", twice, 2},
        {Block, "2", abc, 2},
        {Block, "0", abc, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value.toStdString() + " in " + row.offered.join(',').toStdString());
        RecordingModule shown(log);
        const PageTemplateList offered = thumbnails(row.offered);
        CustomPageTemplateSelector* picker = nullptr;
        switch (row.kind) {
        case Identifier:
            shown.setMainPageIdentifier(row.value);
            identifier.setPageTemplate(&shown, offered);
            picker = identifier.customView();
            break;
        case CellClass:
            shown.OneModule::setCellClass(row.value);
            cellClass.setPageTemplate(&shown, offered);
            picker = cellClass.customView();
            break;
        case Block:
            shown.m_templateType = row.value.toInt();
            block.setPageTemplate(&shown, offered);
            picker = block.customView();
            break;
        }
        EXPECT_EQ(picker->selectedIndex(), row.highlighted);
        EXPECT_EQ(picker->pageTemplates(), offered);
    }
    EXPECT_TRUE(log.isEmpty()) << "showing a module changes nothing";
}

TEST_F(Sections, ChangesAskForWhatTheyAffect)
{
    const PageTemplateList offered = thumbnails({"A", "B", "C"});
    module.setMainPageIdentifier("A");
    module.OneModule::setCellClass("A");
    identifier.setPageTemplate(&module, offered);
    block.setPageTemplate(&module, offered);
    cellClass.setPageTemplate(&module, offered);
    header.setPageTemplate(&module);

    const struct {
        const char* change;
        std::function<void()> act;
        QStringList asked;
    } rows[] = {
        {"main page layout", [&] { identifier.templateSelector(identifier.customView(), 1); },
         {"setPageTemplate B", "restartDataManager", "workspace refreshDisplayNewFeature"}},
        {"block layout", [&] { block.templateSelector(block.customView(), 2); },
         {"setTemplateType 2", "restartDataManager", "workspace refreshDisplayNewFeature"}},
        {"cell style", [&] { cellClass.templateSelector(cellClass.customView(), 2); }, {"setCellClass C", "refresh"}},
        {"header on", [&] { header.controls()->checkBox()->setChecked(true); },
         {"setPageHeaderType 1", "workspace refreshDisplayNewFeature"}},
        {"header off", [&] { header.controls()->checkBox()->setChecked(false); },
         {"setPageHeaderType 0", "workspace refreshDisplayNewFeature"}},
        {"header items", [&] { header.controls()->slider()->setValue(4); }, {"workspace refreshDisplayNewFeature"}},
        // Only an index of the list given, reported by the section's own picker, is a choice.
        {"past the end", [&] { identifier.templateSelector(identifier.customView(), 3); }, {}},
        {"negative", [&] { cellClass.templateSelector(cellClass.customView(), -1); }, {}},
        {"another picker", [&] { block.templateSelector(cellClass.customView(), 1); }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        log.clear();
        row.act();
        EXPECT_EQ(log, row.asked);
    }
    EXPECT_EQ(module.mainPageIdentifier(), "B");
    EXPECT_EQ(module.templateType(), 2);
    EXPECT_EQ(module.cellClass(), "C");
    EXPECT_EQ(module.numberOfHeaderItems(), 4);
    EXPECT_EQ(header.controls()->label()->text(), "4");
    EXPECT_EQ(block.customView()->selectedIndex(), 2);
    // The cell style's highlight moves at once: no rebuilt column will move it.
    EXPECT_EQ(cellClass.customView()->selectedIndex(), 2);
}

TEST_F(Sections, HeaderCountOfNoneShowsOneAndIsKeptUntilTheSliderMoves)
{
    module.m_headerType = 1;
    module.setNumberOfHeaderItems(0);
    header.setPageTemplate(&module);
    EXPECT_TRUE(header.controls()->checkBox()->isChecked());
    EXPECT_EQ(header.controls()->slider()->value(), 1);
    EXPECT_EQ(header.controls()->label()->text(), "1");
    EXPECT_TRUE(log.isEmpty()) << "loading sends no action";
    EXPECT_EQ(module.numberOfHeaderItems(), 0);

    header.controls()->slider()->setValue(3);
    EXPECT_EQ(module.numberOfHeaderItems(), 3);

    // The next module's values replace the last one's, and a new module is the one edited.
    RecordingModule other(log);
    other.setNumberOfHeaderItems(7);
    header.setPageTemplate(&other);
    EXPECT_FALSE(header.controls()->checkBox()->isChecked());
    EXPECT_EQ(header.controls()->label()->text(), "7");
    header.controls()->slider()->setValue(2);
    EXPECT_EQ(other.numberOfHeaderItems(), 2);
    EXPECT_EQ(module.numberOfHeaderItems(), 3);
}

TEST_F(Sections, PictureSectionFramesTheModulesChoice)
{
    const PageTemplateList offered = {PageTemplates::pageLayoutList("PageGenericList"),
                                      PageTemplates::pageLayoutListWithHeader("PageGenericListWithHeader"),
                                      PageTemplates::pageLayoutGrid("PageGenericGrid")};
    module.setMainPageIdentifier("PageGenericListWithHeader");
    identifier.setPageTemplate(&module, offered);
    EXPECT_EQ(PageTemplateIdentifierController::sharedController(), &identifier) << "the one made last";
    const QImage picture = identifier.view()->grab().toImage();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        picture.save(QDir(QString::fromLocal8Bit(dir)).filePath("page-template-section.png"));
    // The second thumbnail (from x 130) is framed in dark grey, the first is not.
    const QColor darkGrey = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
    auto framedAt = [&](int x) {
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y) == darkGrey)
                return true;
        return false;
    };
    EXPECT_TRUE(framedAt(128));
    EXPECT_FALSE(framedAt(8));
}

} // namespace
