#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QObject;
class QWidget;
class View;

// The page segments across the top of a layout inspector's body and, below
// them, the view of the page chosen. Only a click on a segment is an action;
// which view shows is the owner's call. The body takes the height of the
// view shown, since its section takes the body's height when it is built.
class InspectorPageSwitch {
public:
    static constexpr int kSegmentsHeight = 40;

    // Segments titled with the localized keys; changed runs after a click.
    InspectorPageSwitch(View* body, QObject* owner, const QStringList& titleKeys, std::function<void()> changed);

    QAbstractButton* button(int page) const;
    // The segment checked, 0 when none is.
    int checkedPage() const;
    // Checks the page's segment; a page without one leaves them as they are.
    void check(int page);

    // A page view, hidden until shown.
    void addPage(View* page);
    void show(QWidget* page);
    QWidget* current() const { return m_current; }

private:
    View* m_body = nullptr;
    QButtonGroup* m_segments = nullptr;
    View* m_content = nullptr;
    QPointer<QWidget> m_current;
};
