#include "Publish/PublishStage.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/URLError.h"
#include "WebServices/ServiceEndpoints.h"

#include <QLabel>
#include <QVBoxLayout>

PublishStage::PublishStage(const QString& resourceName, QWidget* parent)
    : QWidget(parent)
    , m_resourceName(resourceName)
{
    resize(600, 480);
}

bool PublishStage::isCurrentStage() const
{
    return m_setupWindow && m_setupWindow->stageAt(m_setupWindow->currentStage()) == this;
}

void PublishStage::showLastStageText(const QString& textKey)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(stageHeading(Localized(m_resourceName)), 0, Qt::AlignTop | Qt::AlignLeft);
    auto* text = new QLabel(Localized(textKey), this);
    text->setWordWrap(true);
    layout->addSpacing(16);
    layout->addWidget(text);
    layout->addStretch();
}

QLabel* PublishStage::stageHeading(const QString& text)
{
    auto* title = new QLabel(text, this);
    QFont font = title->font();
    font.setPointSizeF(16);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLabel* PublishStage::errorLine()
{
    auto* line = new QLabel(this);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setStyleSheet(QStringLiteral("color: #c0392b;"));
    return line;
}

QString PublishStage::failureText(const QVariant& answer, const std::optional<Error>& error)
{
    const QString text = answer.typeId() == QMetaType::QString ? answer.toString() : QString();
    if (!text.isEmpty() || !error)
        return text;
    // Every stage talks to the maker's web API: when it cannot be reached,
    // the person is told where its address is set.
    logLine(QStringLiteral("Publishing request failed: ") + URLError::fullDescription(*error));
    return ServiceEndpoints::failureText(ServiceEndpoints::Server::WebAPI, *error);
}
