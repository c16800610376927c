/*
 * Makes the widgets every inspector body is built from, each placed at a fixed frame inside a body
 * 260 wide. field stacks a caption over a text field. For a caption at y = 10 it spans 10 to 30,
 * and the field spans 32 to 56. scrolledColumn wraps a column container in a scroll view and
 * resizes the container to the visible width whenever the clip view's frame changes. onTextAction
 * turns Return and focus loss into one action per real edit.
 */
#include "Inspectors/InspectorLayout.h"

#include "Inspectors/OVInspectorViewContainer.h"
#include "Platform/ClipView.h"
#include "Platform/ScrollView.h"
#include "Platform/View.h"
#include "Platform/WheelScrollsColumn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace InspectorLayout {

View* body(double height)
{
    auto* view = new View(QRectF(0, 0, 260, height));
    // WidthSizable lets the body stretch with the column while its height stays as given.
    view->setAutoresizingMask(View::WidthSizable);
    return view;
}

QLabel* label(const QString& text, const QRect& frame, View* body)
{
    auto* label = new QLabel(text, body);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #3c4046;"));
    return label;
}

QLabel* info(const QString& text, const QRect& frame, View* body)
{
    auto* label = new QLabel(text, body);
    label->setGeometry(frame);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #8a8f96;"));
    return label;
}

QLineEdit* field(const QString& caption, int y, View* body)
{
    label(caption, QRect(16, y, 228, 20), body);
    return textField(QRect(16, y + 22, 228, 24), body);
}

QLineEdit* textField(const QRect& frame, View* body)
{
    auto* field = new QLineEdit(body);
    field->setGeometry(frame);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #c8cbd0; border-radius: 3px;"
                                        " padding: 0 4px; color: #1d1f22; }"
                                        " QLineEdit:focus { border-color: #2183f7; }"));
    return field;
}

QString typedText(const QLineEdit* field)
{
    const QString text = field->text();
    // A null and an empty QString compare equal, but only the empty one is stored as a value.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

ScrollView* scrolledColumn(const QString& name, OVInspectorViewContainer** column)
{
    auto* view = new ScrollView(QRectF(0, 0, 260, 400));
    view->setObjectName(name);
    view->setHasHorizontalScroller(false);
    WheelScrollsColumn::install(view);
    view->contentView()->setBackgroundColor(QColor(243, 244, 246));
    auto* container = new OVInspectorViewContainer(QRectF(0, 0, 260, 0));
    view->setDocumentView(container);
    ClipView* clip = view->contentView();
    // Only the width follows the clip view; the height stays whatever the container set, so the
    // column scrolls vertically and never horizontally.
    QObject::connect(clip, &View::frameChanged, container, [clip, container] {
        container->setFrame(QRectF(container->frame().topLeft(), QSizeF(clip->frame().width(), container->frame().height())));
    });
    *column = container;
    return view;
}

QComboBox* popup(const QRect& frame, View* body, const QString& name)
{
    auto* popup = new QComboBox(body);
    popup->setObjectName(name);
    popup->setGeometry(frame);
    return popup;
}

void selectTag(QComboBox* popup, qint64 tag)
{
    // findData gives -1 when no item carries the tag, and index -1 leaves the pop-up with no
    // selection.
    popup->setCurrentIndex(popup->findData(tag));
}

void onTextAction(QLineEdit* field, const std::function<void()>& action)
{
    // Return sends the action even for unchanged text; leaving the field sends
    // it only after an edit. isModified() tells the two apart, since Return
    // clears it before editingFinished follows.
    QObject::connect(field, &QLineEdit::returnPressed, field, [field, action] {
        field->setModified(false);
        action();
    });
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, action] {
        // Leaving a field that wasn't edited, such as tabbing through it, runs nothing.
        if (!field->isModified())
            return;
        // Cleared so a later focus loss without a new edit doesn't run the action again.
        field->setModified(false);
        action();
    });
}

}
