#pragma once

#include "Platform/Image.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class Canvas;

// One screen of the project: a canvas with its tree of simulated controls,
// and the screen's name, type, UUID and page identifier. The project makes
// one for each page a module shows and finds it again by UUID or identifier.
//
// Two steps, as the controls: construct, then initWithDictionary() with the
// screen dictionary (frame keys, "UUID"); the caller then hands the same
// dictionary to canvas()->createRootItem(), which builds the root control.
class BasicView {
public:
    BasicView();
    ~BasicView();
    BasicView(const BasicView&) = delete;
    BasicView& operator=(const BasicView&) = delete;

    // The canvas at (0, 0) (it keeps its fixed design size), type
    // "SimpleView", "UUID" when present, else a fresh unique id.
    void initWithDictionary(const QVariantMap& dictionary);

    // The canvas, made first when the screen was left to be made at first use.
    Canvas* canvas() const;
    // A screen whose making waits for its first use: the builder runs, once,
    // when the canvas is first asked for. Name, type, UUID and identifier
    // are set beforehand, so the screen is found without being made.
    using Builder = std::function<void(BasicView&)>;
    void makeAtFirstUse(Builder builder) { m_builder = std::move(builder); }
    bool isMade() const { return !m_builder; }
    QString name() const { return m_name; }
    // Also the canvas's name.
    void setName(const QString& name);
    // "SimpleView" unless the project makes a menu or splash root.
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString UUID() const { return m_UUID; }
    void setUUID(const QString& uuid) { m_UUID = uuid; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

    // The screen as it looks on the device: its navigation bar over its canvas.
    Image generateImage() const;

private:
    mutable Builder m_builder;
    std::unique_ptr<Canvas> m_canvas;
    QString m_name;
    QString m_type;
    QString m_UUID;
    QString m_identifier;
};
