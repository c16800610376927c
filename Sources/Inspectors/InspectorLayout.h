#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class OVInspectorViewContainer;
class QComboBox;
class QLabel;
class QLineEdit;
class ScrollView;
class View;

// The pieces the inspectors' layouts are made of, so that every section body
// looks alike: a white body as wide as the column, captions and grey
// information texts.
namespace InspectorLayout {

// A body 260 wide and the given height, following the column's width.
View* body(double height);
QLabel* label(const QString& text, const QRect& frame, View* body);
// Small grey text, wrapped.
QLabel* info(const QString& text, const QRect& frame, View* body);
// A caption over a one-line text field as wide as the body, from y down (58 high in all).
QLineEdit* field(const QString& caption, int y, View* body);
// A text field of the same look at the frame, without a caption.
QLineEdit* textField(const QRect& frame, View* body);
// The text as typed: an emptied field gives an empty text, never a null one,
// so that the settings keep the key.
QString typedText(const QLineEdit* field);

// An inspector column in a grey scroll view that scrolls it vertically; the
// column stays as wide as the visible area.
ScrollView* scrolledColumn(const QString& name, OVInspectorViewContainer** column);

// A pop-up button of fixed items, each with its whole-number tag as data.
QComboBox* popup(const QRect& frame, View* body, const QString& name);
// Selects the pop-up item whose tag is the value; none when no item has it.
void selectTag(QComboBox* popup, qint64 tag);

// Runs the action as a text field's action runs: at every Return, whether
// the text changed or not, and when the field loses the focus after an edit.
// Text put in by the program (setText) is no edit.
void onTextAction(QLineEdit* field, const std::function<void()>& action);

// The instance of an inspector class made last that is still alive.
template <class Inspector>
QPointer<Inspector>& shared()
{
    static QPointer<Inspector> instance;
    return instance;
}

// The shared instance, made when there is none (and kept for the whole run).
template <class Inspector>
Inspector* sharedController()
{
    if (!shared<Inspector>())
        shared<Inspector>() = new Inspector;
    return shared<Inspector>();
}

// A panel's inspector, made the first time the panel asks for it: a panel
// holds an inspector for every kind of page, and shows a few at a time.
template <class Inspector>
Inspector* madeWhenAsked(std::unique_ptr<Inspector>& inspector)
{
    if (!inspector)
        inspector = std::make_unique<Inspector>();
    return inspector.get();
}

}
