#pragma once

#include "Platform/View.h"

#include <QString>
#include <QTextOption>

// The main window's drawn title: the project's name, right-aligned so that it
// ends 20 points right of the middle, and, while the project has unsaved
// changes, the grey mark " - not saved" starting exactly there.
//
// The window manager owns the real title bar on this platform, so the view is
// a strip across the top of the window; its height is the title bar's.
// Setting title or modified does not redraw: the main window asks for that.
class CustomTitleBarView : public View {
    Q_OBJECT
public:
    explicit CustomTitleBarView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // The height of the strip the title is drawn in.
    double titleBarHeight() const { return m_titleBarHeight; }
    void setTitleBarHeight(double height) { m_titleBarHeight = height; }

    static QString notSavedMark();

    // Draws text with the attributes in rect moved 20 points right and 4 points down.
    struct Attributes {
        QFont font;
        QColor color;
        Qt::Alignment alignment;
    };
    void drawString(QPainter& painter, const QString& text, const Attributes& attributes, const QRectF& rect);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title;
    bool m_modified = false;
    double m_titleBarHeight = 28;
};
