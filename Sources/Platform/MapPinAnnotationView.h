#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

class MapAnnotation;
class QPainter;

// How the map shows one annotation: a red pin whose needle points at the
// place. The map draws it and, when it is draggable, lets the user move it.
class MapPinAnnotationView {
public:
    MapPinAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier);

    const std::shared_ptr<MapAnnotation>& annotation() const { return m_annotation; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }

    // The pin's outline with its needle's tip at the point.
    static QRectF frameAt(const QPointF& tip);
    static void draw(QPainter& painter, const QPointF& tip);

private:
    std::shared_ptr<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    bool m_draggable = false;
};
