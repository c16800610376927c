#include "Publish/OVSetupWindow.h"

#include "Platform/ImageView.h"
#include "Platform/Localized.h"
#include "Publish/PublishStage.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

const int StageWidth = 600;
const int StageHeight = 480;
// The slide's length: the platform's usual, or slowed down with Shift held.
const int SlideMs = 250;
const int SlowSlideMs = 3000;

OVSetupWindowStageViewController* protocolOf(QWidget* stage)
{
    return dynamic_cast<OVSetupWindowStageViewController*>(stage);
}

void tell(QWidget* stage, void (OVSetupWindowStageViewController::*notice)())
{
    if (OVSetupWindowStageViewController* answering = protocolOf(stage))
        (answering->*notice)();
}

QPushButton* makeButton(QWidget* parent, const QRect& frame)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(OVSetupWindow::flippedFrame(frame, OVSetupWindow::Height));
    button->setAutoDefault(false);
    return button;
}

}

OVSetupWindow::OVSetupWindow(const QList<QWidget*>& stages, Completion completion, QWidget* parent)
    : QDialog(parent)
    , m_viewControllers(stages)
    , m_completion(std::move(completion))
{
    setFixedSize(Width, Height);
    initialiseContentViewForRect(QRect(0, 0, Width, Height));
    for (QWidget* stage : std::as_const(m_viewControllers)) {
        stage->setParent(m_stageArea);
        stage->hide();
        if (OVSetupWindowStageViewController* answering = protocolOf(stage))
            answering->setSetupWindow(this);
    }
    if (!m_viewControllers.isEmpty() && m_completion)
        next();
}

OVSetupWindow::~OVSetupWindow()
{
    // Stages are children of the window and go with it; the slide first, so
    // its end does not reach stages being torn down.
    delete m_slide;
}

OVSetupWindow* OVSetupWindow::create(const QList<QWidget*>& stages, Completion completion, QWidget* parent)
{
    if (stages.isEmpty() || !completion) {
        qDeleteAll(stages);
        return nullptr;
    }
    return new OVSetupWindow(stages, std::move(completion), parent);
}

QRect OVSetupWindow::flippedFrame(const QRect& frame, int containerHeight)
{
    return QRect(frame.x(), containerHeight - frame.y() - frame.height(), frame.width(), frame.height());
}

QWidget* OVSetupWindow::stageAt(int index) const
{
    return index >= 0 && index < m_viewControllers.size() ? m_viewControllers.at(index) : nullptr;
}

QWidget* OVSetupWindow::initialiseContentViewForRect(const QRect& rect)
{
    // The dialog is the content view; children in this order, each above the one before.
    resize(rect.size());
    m_cancelButton = makeButton(this, QRect(145, 13, 97, 32));
    m_cancelButton->setText(Localized(QStringLiteral("SETUP_CANCEL")));
    connect(m_cancelButton, &QPushButton::clicked, this, &OVSetupWindow::cancel);
    m_backButton = makeButton(this, QRect(572, 13, 97, 32));
    connect(m_backButton, &QPushButton::clicked, this, &OVSetupWindow::back);
    m_nextButton = makeButton(this, QRect(669, 13, 97, 32));
    m_nextButton->setDefault(true); // Return
    connect(m_nextButton, &QPushButton::clicked, this, &OVSetupWindow::next);

    // The picture reaches 40 points past the left edge.
    m_imageView = new ImageView(QRectF(flippedFrame(QRect(-40, 60, 320, 320), Height)), this);
    m_imageView->setImageScaling(ImageView::Scaling::ProportionallyUpOrDown);
    auto* faint = new QGraphicsOpacityEffect(m_imageView);
    faint->setOpacity(0.3);
    m_imageView->setGraphicsEffect(faint);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        m_imageView->setImage(Image(icon.pixmap(320, 320).toImage()));

    m_contentBox = new QFrame(this);
    m_contentBox->setFrameShape(QFrame::StyledPanel);
    // Opaque: the faint picture beside the box stays out of it and its frame.
    m_contentBox->setAutoFillBackground(true);
    m_contentBox->setGeometry(flippedFrame(QRect(148, 57, 615, 495), Height));
    m_stageArea = new QWidget(m_contentBox);
    m_stageArea->setGeometry((615 - StageWidth) / 2, (495 - StageHeight) / 2, StageWidth, StageHeight);
    resetButtonTitles();
    return this;
}

void OVSetupWindow::setBackgroundImage(const Image& image)
{
    m_backgroundImage = image;
    m_imageView->setImage(image);
}

void OVSetupWindow::addNextViewController(QWidget* stage)
{
    insertStage(m_currentStage + 1, stage);
}

void OVSetupWindow::addFinalViewController(QWidget* stage)
{
    insertStage(m_viewControllers.size(), stage);
}

void OVSetupWindow::insertStage(qsizetype index, QWidget* stage)
{
    if (!stage)
        return;
    stage->setParent(m_stageArea);
    stage->hide();
    m_viewControllers.insert(qBound(qsizetype(0), index, m_viewControllers.size()), stage);
    if (OVSetupWindowStageViewController* answering = protocolOf(stage))
        answering->setSetupWindow(this);
}

void OVSetupWindow::finishSlide()
{
    // A move made while the last one still slides ends that one first, so
    // that its notices come before the new move's.
    if (m_slide)
        m_slide->setCurrentTime(m_slide->totalDuration());
}

void OVSetupWindow::shift(int direction)
{
    // Once the wizard has ended, it takes no further clicks.
    if (!m_completion || (direction != 1 && direction != -1))
        return;
    const qint64 count = m_viewControllers.size();
    if ((direction == 1 && m_currentStage >= count) || (direction == -1 && m_currentStage <= 0))
        return;
    finishSlide();
    QPointer<OVSetupWindow> self(this);

    QWidget* left = m_currentStage >= 0 && m_currentStage < count ? m_viewControllers.at(m_currentStage) : nullptr;
    const bool forward = direction == 1;
    tell(left, forward ? &OVSetupWindowStageViewController::willProgressToNextStage
                       : &OVSetupWindowStageViewController::willRevertToPreviousStage);
    if (!self)
        return;

    const qint64 index = m_currentStage + direction;
    if (index == count) {
        // Past the last stage: the wizard is finished and the last stage stays on show.
        deregisterObserversForViewController(left);
        end(true);
        return;
    }

    QWidget* entered = m_viewControllers.at(index);
    tell(entered, forward ? &OVSetupWindowStageViewController::willProgressToStage
                          : &OVSetupWindowStageViewController::willRevertToStage);
    if (!self)
        return;

    const QPointer<QWidget> leftStage(left), enteredStage(entered);
    auto afterStep = [leftStage, enteredStage, forward] {
        tell(leftStage, forward ? &OVSetupWindowStageViewController::didProgressToNextStage
                                : &OVSetupWindowStageViewController::didRevertToPreviousStage);
        tell(enteredStage, forward ? &OVSetupWindowStageViewController::didProgressToStage
                                   : &OVSetupWindowStageViewController::didRevertToStage);
    };

    if (m_funnelsRepresentedObjects) {
        auto* from = qobject_cast<PublishStage*>(left);
        auto* to = qobject_cast<PublishStage*>(entered);
        if (from && to)
            to->setRepresentedObject(from->representedObject());
    }

    if (m_animates && left) {
        const bool slow = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        auto* group = new QParallelAnimationGroup(this);
        entered->setGeometry(direction * StageWidth, 0, StageWidth, StageHeight);
        entered->show();
        for (auto [view, from, to] : {std::tuple{entered, QPoint(direction * StageWidth, 0), QPoint(0, 0)},
                                      std::tuple{left, QPoint(0, 0), QPoint(direction * StageWidth, 0)}}) {
            auto* slide = new QPropertyAnimation(view, "pos", group);
            slide->setDuration(slow ? SlowSlideMs : SlideMs);
            slide->setStartValue(from);
            slide->setEndValue(to);
            group->addAnimation(slide);
        }
        connect(group, &QAbstractAnimation::finished, this, [leftStage, afterStep] {
            if (leftStage)
                leftStage->hide();
            afterStep();
        });
        m_slide = group;
        group->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        entered->setGeometry(0, 0, StageWidth, StageHeight);
        if (left)
            left->hide();
        entered->show();
        afterStep();
        if (!self)
            return;
    }

    m_currentStage = index;
    registerObserversForPreviousViewController(left, entered);
    recalculateButtonEnabledStates();
    resetButtonTitles();
}

void OVSetupWindow::registerObserversForPreviousViewController(QWidget* previous, QWidget* next)
{
    deregisterObserversForViewController(previous);
    if (auto* stage = qobject_cast<PublishStage*>(next)) {
        m_observations << connect(stage, &PublishStage::canContinueChanged, this, &OVSetupWindow::recalculateButtonEnabledStates);
        m_observations << connect(stage, &PublishStage::canGoBackChanged, this, &OVSetupWindow::recalculateButtonEnabledStates);
    }
}

void OVSetupWindow::deregisterObserversForViewController(QWidget*)
{
    // Only the stage on show is observed.
    for (const QMetaObject::Connection& observation : std::as_const(m_observations))
        disconnect(observation);
    m_observations.clear();
}

void OVSetupWindow::recalculateButtonEnabledStates()
{
    OVSetupWindowStageViewController* stage = protocolOf(stageAt(currentStage()));
    const std::optional<bool> canContinue = stage ? stage->canContinue() : std::nullopt;
    const std::optional<bool> canGoBack = stage ? stage->canGoBack() : std::nullopt;
    m_nextButton->setEnabled(canContinue.value_or(true));
    m_backButton->setEnabled(canGoBack.value_or(true) && m_currentStage != 0);
}

void OVSetupWindow::resetButtonTitles()
{
    OVSetupWindowStageViewController* stage = protocolOf(stageAt(currentStage()));
    const std::optional<QString> next = stage ? stage->continueButtonTitle() : std::nullopt;
    const std::optional<QString> back = stage ? stage->backButtonTitle() : std::nullopt;
    m_nextButton->setText(next.value_or(Localized(QStringLiteral("SETUP_CONTINUE"))));
    m_backButton->setText(back.value_or(Localized(QStringLiteral("SETUP_BACK"))));
}

void OVSetupWindow::cancel()
{
    if (!m_completion)
        return;
    deregisterObserversForViewController(stageAt(currentStage()));
    end(false);
}

void OVSetupWindow::reject()
{
    cancel();
}

void OVSetupWindow::end(bool finished)
{
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion(finished);
}
