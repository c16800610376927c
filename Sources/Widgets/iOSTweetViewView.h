#pragma once

#include "Canvas/iOSViewView.h"

// A white tile with the author's picture and, when set, the author's name
// over it, both at (16, 16).
class iOSTweetViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSTweetViewView(const QRectF& frame = QRectF());

    Image authorImage() const { return m_authorImage; }
    void setAuthorImage(const Image& image) { m_authorImage = image; }
    QString authorName() const { return m_authorName; }
    void setAuthorName(const QString& name) { m_authorName = name; }
    // Kept only.
    QString authorScreenName() const { return m_authorScreenName; }
    void setAuthorScreenName(const QString& name) { m_authorScreenName = name; }
    QString feedTitle() const { return m_feedTitle; }
    void setFeedTitle(const QString& title) { m_feedTitle = title; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    Image m_authorImage;
    QString m_authorName;
    QString m_authorScreenName;
    QString m_feedTitle;
};
