#include "BackOffice/StoreEditorController.h"

#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Platform/Localized.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StoreEditorController* StoreEditorController::sharedController()
{
    static StoreEditorController* instance = new StoreEditorController; // kept for the whole run
    return instance;
}

void StoreEditorController::makeViews()
{
    if (!m_storeView) {
        m_storeView = new QWidget;
        m_storeView->setObjectName(QStringLiteral("StoreView"));
        m_storeView->setAutoFillBackground(true);
    }
    if (m_noStoreView)
        return;
    m_noStoreView = new QWidget;
    m_noStoreView->setObjectName(QStringLiteral("NoStoreView"));
    m_noStoreView->setStyleSheet(QStringLiteral("#NoStoreView { background: #f3f4f6; }"));
    auto* layout = new QVBoxLayout(m_noStoreView);
    layout->addStretch(1);
    m_message = new QLabel(m_noStoreView);
    m_message->setObjectName(QStringLiteral("NoStoreMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFixedWidth(460);
    QFont font = m_message->font();
    font.setPointSizeF(14);
    m_message->setFont(font);
    m_message->setStyleSheet(QStringLiteral("color: #55595f;"));
    layout->addWidget(m_message, 0, Qt::AlignHCenter);
    m_button = new QPushButton(Localized(QStringLiteral("STORE_CREATE_CLOUD_STORE")), m_noStoreView);
    m_button->setObjectName(QStringLiteral("NoStoreButton"));
    layout->addSpacing(12);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The button leads to making the cloud shop.
    QObject::connect(m_button, &QPushButton::clicked, m_button, [] {
        if (MainWindowController* window = MainWindowController::existingController())
            window->createCloudStore();
    });
}

QWidget* StoreEditorController::storeView()
{
    makeViews();
    return m_storeView;
}

QWidget* StoreEditorController::noStoreView()
{
    makeViews();
    return m_noStoreView;
}

QLabel* StoreEditorController::messageLabel()
{
    makeViews();
    return m_message;
}

QPushButton* StoreEditorController::noStoreButton()
{
    makeViews();
    return m_button;
}

void StoreEditorController::setMessage(const char* key, bool withButton)
{
    makeViews();
    m_message->setText(Localized(QString::fromLatin1(key)));
    // A wrapped label placed by alignment gets no height of its own for its lines.
    m_message->setFixedHeight(m_message->heightForWidth(m_message->width()));
    m_button->setVisible(withButton);
}

void StoreEditorController::setNoStore()
{
    setMessage("STORE_NO_STORE_MODULE", false);
}

void StoreEditorController::setNoCloudStore()
{
    setMessage("STORE_NO_CLOUD_STORE", true);
}

void StoreEditorController::setCloudStoreNotConnected()
{
    setMessage("STORE_CLOUD_STORE_NOT_CONNECTED", false);
}

void StoreEditorController::openStore()
{
    MainWindowController* window = MainWindowController::existingController();
    const OneProject* project = window ? window->oneProject() : nullptr;
    m_cloudStore = project && project->parseInitialized();
}
