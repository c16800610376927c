#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QColorDialog;

// The colour picker that opens beside a colour well. The inspectors share one
// (shared()): the inspector whose well was clicked opens it with the colour
// and the action that applies a picked colour to what that well edits, and
// the next opening, from whichever well, replaces the action.
class ColorPopover : public QWidget {
    Q_OBJECT
public:
    explicit ColorPopover(QWidget* parent = nullptr);

    // The one popover of the inspectors, made on first use and kept for the whole run.
    static ColorPopover* shared();

    // Opens below the anchor with the colour chosen; picked colours are only signalled.
    void showRelativeToWidget(QWidget* anchor, const QColor& color);
    // The same, and every colour picked from now on goes to the action, until
    // the next opening names another. The action is dropped with its owner.
    void showRelativeToWidget(QWidget* anchor, const QColor& color, QObject* owner,
                              std::function<void(const QColor&)> action);
    QColor color() const;
    void setColor(const QColor& color);

Q_SIGNALS:
    void colorChanged(const QColor& color);
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QColorDialog* m_picker = nullptr;
    QPointer<QObject> m_owner;
    std::function<void(const QColor&)> m_action;
};
