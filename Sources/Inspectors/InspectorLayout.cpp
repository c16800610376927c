#include "Inspectors/InspectorLayout.h"

#include "Platform/View.h"

#include <QLabel>

namespace InspectorLayout {

View* body(double height)
{
    auto* view = new View(QRectF(0, 0, 260, height));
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

}
