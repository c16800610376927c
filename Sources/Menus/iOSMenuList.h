#pragma once

#include "App/OneModule.h"
#include "Canvas/iOSView.h"
#include "Lists/iOSTableViewView.h"

#include <QColor>
#include <QPointer>
#include <QString>

class iOSCustomViewView;

// The list menu: one 60-point row per active content module (positions 2 on
// of the module list), stacked in a table that hugs the foot of the page and
// grows upward, at most "NbRows" rows high. The rows are the control's items,
// rebuilt at every refresh.
//
// Its settings (kept by the navigation module under "ListSettings" inside
// "MenuListSettings"): "Title", "BGColor", "NbRows", "ButtonColor",
// "TextColor", "ButtonImageName", "EnableCustomizeButton",
// "EnableButtonColor", "EnableButtonIcon". The title shows in the page's
// header; the rows show their module's icon while "EnableButtonIcon" is on.
// Background colour, picture name and the customise switch are kept for the
// app and not drawn here.
//
// Setters store only; callers refresh.
class iOSMenuList : public iOSView {
public:
    static constexpr qint32 defaultRows = 6;

    static QRectF defaultFrameWithLocation(const QPointF& location);

    // The base keys, the frame, a transparent view and a table six rows
    // high at its foot. Settings keys are not read here.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys (the rows under "Items"), "Title", "BGColor" and "NbRows".
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Absent colours read black; "NbRows" absent or below 1 is 6. Then refresh().
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;

    iOSCustomViewView* menuView() const;
    iOSTableViewView* tableView() const { return m_tableView.data(); }

    OneModuleList modules() const { return m_modules; }
    void setModules(const OneModuleList& modules) { m_modules = modules; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 nbRows() const { return m_nbRows; }
    void setNbRows(qint32 rows) { m_nbRows = rows; }
    qint32 enableCustomizeButtons() const { return m_enableCustomizeButtons; }
    void setEnableCustomizeButtons(qint32 flag) { m_enableCustomizeButtons = flag; }
    qint32 enableButtonColor() const { return m_enableButtonColor; }
    void setEnableButtonColor(qint32 flag) { m_enableButtonColor = flag; }
    qint32 enableButtonIcon() const { return m_enableButtonIcon; }
    void setEnableButtonIcon(qint32 flag) { m_enableButtonIcon = flag; }
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor& color) { m_buttonColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QString buttonImageName() const { return m_buttonImageName; }
    void setButtonImageName(const QString& name) { m_buttonImageName = name; }

private:
    void removeRows();

    QPointer<iOSTableViewView> m_tableView;
    OneModuleList m_modules;
    QString m_title;
    QColor m_bgColor;
    qint32 m_nbRows = 0;
    qint32 m_enableCustomizeButtons = 0;
    qint32 m_enableButtonColor = 0;
    qint32 m_enableButtonIcon = 0;
    QColor m_buttonColor;
    QColor m_textColor;
    QString m_buttonImageName;
};
