#pragma once

#include "Platform/Image.h"

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <functional>

class ImageView;
class OVSetupWindowStageViewController;
class QFrame;
class QParallelAnimationGroup;
class QPushButton;

// The wizard sheet of the publishing flows: one stage at a time in a box,
// Cancel, Back and Continue along the bottom, a faint picture at the left.
// Stages are widgets; those that adopt OVSetupWindowStageViewController
// (PublishStage) are told of every move and decide the buttons' titles and
// states. Moves slide the stages sideways.
//
// The completion runs once: with true when the user passes the last stage,
// with false on Cancel, Escape or the close box. After that the window takes
// no further clicks; ending the sheet is the creator's part.
class OVSetupWindow : public QDialog {
    Q_OBJECT
public:
    using Completion = std::function<void(bool finished)>;

    static constexpr int Width = 780;
    static constexpr int Height = 570;

    // Takes the stages over and shows the first one. Prefer create(), which
    // refuses a missing list or completion.
    OVSetupWindow(const QList<QWidget*>& stages, Completion completion, QWidget* parent = nullptr);
    ~OVSetupWindow() override;

    // The window, or nothing (and the stages deleted) when there are no
    // stages or no completion.
    static OVSetupWindow* create(const QList<QWidget*>& stages, Completion completion, QWidget* parent = nullptr);

    // A frame given from the bottom-left corner of a container of that
    // height, as the top-left frame that widgets take.
    static QRect flippedFrame(const QRect& bottomLeftFrame, int containerHeight);

    const QList<QWidget*>& viewControllers() const { return m_viewControllers; }
    int stageCount() const { return int(m_viewControllers.size()); }
    // -1 until the first stage is on show.
    int currentStage() const { return int(m_currentStage); }
    QWidget* stageAt(int index) const;

    // Inserts a stage right after the current one, or after the last one.
    void addNextViewController(QWidget* stage);
    void addFinalViewController(QWidget* stage);

    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    bool funnelsRepresentedObjects() const { return m_funnelsRepresentedObjects; }
    void setFunnelsRepresentedObjects(bool funnels) { m_funnelsRepresentedObjects = funnels; }
    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image);

    // How stages move the wizard.
    void progressToNextStage() { shift(1); }
    void revertToPreviousStage() { shift(-1); }
    // The buttons' actions; Escape and the close box cancel too.
    void next() { shift(1); }
    void back() { shift(-1); }
    void cancel();
    // 1 forward, -1 back.
    void shift(int direction);

    // For stages that changed what the buttons show without telling.
    void recalculateButtonEnabledStates();
    void resetButtonTitles();

    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* backButton() const { return m_backButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    ImageView* imageView() const { return m_imageView; }
    QFrame* contentBox() const { return m_contentBox; }

protected:
    void reject() override;

private:
    QWidget* initialiseContentViewForRect(const QRect& rect);
    void registerObserversForPreviousViewController(QWidget* previous, QWidget* next);
    void deregisterObserversForViewController(QWidget* stage);
    void insertStage(qsizetype index, QWidget* stage);
    void finishSlide();
    void end(bool finished);

    QList<QWidget*> m_viewControllers;
    qint64 m_currentStage = -1;
    Completion m_completion;
    bool m_animates = true;
    bool m_funnelsRepresentedObjects = false;
    Image m_backgroundImage;

    ImageView* m_imageView = nullptr;
    QFrame* m_contentBox = nullptr;
    QWidget* m_stageArea = nullptr; // the box's 600 × 480 inside, where stages slide
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPointer<QParallelAnimationGroup> m_slide;
    QList<QMetaObject::Connection> m_observations;
};
