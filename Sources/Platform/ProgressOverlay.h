#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

// A modal-looking overlay with a short status text ("Updating", "Loading")
// laid over a view while long work runs. It covers the view and follows its
// resizes; the view's controls underneath take no clicks while it is shown.
class ProgressOverlay : public QWidget {
public:
    // Shows a new overlay over view; it belongs to view.
    static ProgressOverlay* showOverlay(QWidget* view, const QString& status);

    QString status() const;
    void setStatus(const QString& status);
    // Hides the overlay and lets it go; safe to call more than once.
    void dismiss();
    bool dismissed() const { return m_dismissed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit ProgressOverlay(QWidget* view);

    QLabel* m_label = nullptr;
    bool m_dismissed = false;
};
