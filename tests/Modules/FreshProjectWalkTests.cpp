#include "ModuleFixture.h"

#include "App/DaVevuManager.h"
#include "App/DuDoreriZazManager.h"
#include "App/ModuleListManager.h"
#include "App/OneModule.h"
#include "Feeds/YouTubeManager.h"
#include "Lists/iOSListBase.h"
#include "Platform/PropertyList.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <functional>

namespace {

// A new person's first look at a fresh News or Blog project, with no key of
// any service: every page shows content, or its sample rows under a line that
// says what to set, or its empty state; never a failure box, never a
// developer's text. The maker's servers are pointed at a closed port on this
// machine, where they fail as they would for that person, without any lookup
// leaving the machine.
class FreshProjectWalk : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        nowhere = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        qputenv("ORVALIS_WEBAPI_HOST", ("http://" + nowhere).toUtf8());
        qputenv("ORVALIS_STORE_HOST", ("http://" + nowhere).toUtf8());
        YouTubeManager::setBaseURL(QUrl("http://" + nowhere));
    }
    void TearDown() override
    {
        YouTubeManager::setBaseURL(QUrl());
        qunsetenv("ORVALIS_WEBAPI_HOST");
        qunsetenv("ORVALIS_STORE_HOST");
        ModuleFixture::TearDown();
    }

    // The shipped template's settings.
    QVariantMap templateSettings(const QString& bundle) const
    {
        const QString path = QStringLiteral(ORVALIS_SOURCE_RESOURCES "/Templates/") + bundle
                             + ".bundle/Contents/Resources/Project/Settings";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QByteArray text = file.readAll();
        const auto root = PropertyList::fromData(text);
        EXPECT_TRUE(root);
        return root ? root->toMap() : QVariantMap();
    }

    void walk(TemplateManager& manager, const QString& bundle)
    {
        manager.setSettings(templateSettings(bundle));
        ASSERT_TRUE(settle(20000)) << "every fetch failed or answered";
        static const QRegularExpression developerText(
            QStringLiteral("Error Domain|Code=|-1\\d\\d\\d|DidFail|failed$|^Error$|\\bnull\\b"));
        int pages = 0;
        for (const std::shared_ptr<OneModule>& module : *manager.modules()) {
            for (qint32 index = 0; index < module->numberOfPages(); ++index) {
                const QString uuid = module->pageAtIndex(index);
                if (uuid.isEmpty() || !project.viewWithUUID(uuid))
                    continue;
                SCOPED_TRACE((module->identifier() + " " + uuid).toStdString());
                const QString said = alert(uuid);
                EXPECT_FALSE(said.contains(developerText)) << said.toStdString();
                const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid));
                if (page && page->alertOverlayView())
                    EXPECT_EQ(page->alertOverlayView()->kind(), OverlayAlertView::Kind::ToSet)
                        << "a failure on a fresh project: " << said.toStdString();
                for (const iOSListBase* list : lists(project.viewWithUUID(uuid)))
                    EXPECT_GT(list->numberOfLines(), 0) << "sample rows";
                preview(uuid, QStringLiteral("walk-%1-%2-%3.png").arg(bundle, module->identifier()).arg(index));
                ++pages;
            }
        }
        EXPECT_GT(pages, 3);
    }

    static QList<const iOSListBase*> lists(const iOSView* root)
    {
        QList<const iOSListBase*> found;
        if (!root)
            return found;
        if (const auto* list = dynamic_cast<const iOSListBase*>(root))
            found.append(list);
        for (const iOSView* child : root->items())
            found += lists(child);
        return found;
    }

    QString nowhere;
    OutsideServicesFixture noKeys{{}};
};

TEST_F(FreshProjectWalk, NewsProject)
{
    DuDoreriZazManager manager;
    walk(manager, "DuDoreriZaz");
}

TEST_F(FreshProjectWalk, BlogProject)
{
    DaVevuManager manager;
    walk(manager, "DaVevu");
}

}
