#pragma once

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/ColorExtensions.h"
#include "support/IntegerValue.h"
#include "support/StandInWindow.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

// A content module whose first page is a screen the test made.
class PageModule : public OneModule {
public:
    PageModule(const QString& kind, const QString& page)
        : m_kind(kind)
        , m_page(page)
    {
    }
    QString identifier() const override { return m_kind; }
    QString pageAtIndex(qint32 index) const override { return index == 0 ? m_page : QString(); }

private:
    QString m_kind;
    QString m_page;
};

inline QVariantMap pageRoot(const QString& type, qint64 w = 320, qint64 h = 480)
{
    return {{"Type", type}, {"FrameOriginX", integer(0)}, {"FrameOriginY", integer(0)},
            {"FrameSizeWidth", integer(w)}, {"FrameSizeHeight", integer(h)}};
}

// A 256-pixel icon: an opaque disc on transparent pixels, as module icons are.
inline QImage discIcon(QColor colour = Qt::black)
{
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(16, 16, 224, 224));
    return icon;
}

// The open project, its template manager and its modules, as the menus reach them.
class MenuProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        CanvasProject::setProject(&project);
        window.project = &project;
        window.manager = &manager;
        manager.setModules(std::make_shared<OneModuleList>());
        // The splash screen and the navigation module lead every list.
        addModule("ModuleSplashscreen", "Splash", true, QString());
        addModule("ModuleMenu", "Menu", true, QString());
    }
    void TearDown() override
    {
        CanvasProject::setProject(nullptr);
    }

    // A module at the end of the list; a page colour makes its first page,
    // filled with the colour, and an icon named after its UUID.
    OneModulePtr addModule(const QString& uuid, const QString& title, bool active, QColor page = QColor(),
                           const QString& kind = QStringLiteral("ModuleNewsRSS"))
    {
        const QString pageUUID = page.isValid() ? "page-" + uuid : QString();
        auto module = std::make_shared<PageModule>(kind, pageUUID);
        module->setUUID(uuid);
        module->setTitle(title);
        module->setActive(active);
        manager.modules()->append(module);
        if (page.isValid()) {
            BasicView* screen = project.createView({{"Type", "SimpleView"}, {"UUID", pageUUID}, {"Identifier", "PageTest"}});
            QVariantMap fill = pageRoot("CustomView");
            fill.insert("BackgroundColor", ColorExtensions::hexStringFromColor(page));
            screen->canvas()->addNewItem(fill);
            project.addImage(discIcon(), uuid + "_256.png");
        }
        return module;
    }

    OneProject project;
    TemplateManager manager;
    StandInWindow window;
};
