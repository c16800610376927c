#include "Publish/PublishStage.h"

#include "Platform/Localized.h"

#include <QLabel>
#include <QVBoxLayout>

PublishStage::PublishStage(const QString& resourceName, QWidget* parent)
    : QWidget(parent)
    , m_resourceName(resourceName)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(Localized(resourceName), this);
    QFont font = title->font();
    font.setPointSizeF(16);
    title->setFont(font);
    layout->addWidget(title, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch();
}
