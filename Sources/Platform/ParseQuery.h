#pragma once

#include "Platform/Error.h"
#include "Platform/ParseObject.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// A query on one class of the Parse backend. Completions run on the main thread.
class ParseQuery {
public:
    using FindCompletion = std::function<void(const QList<ParseObjectPtr>& objects, const std::optional<Error>& error)>;
    using GetCompletion = std::function<void(const ParseObjectPtr& object, const std::optional<Error>& error)>;

    explicit ParseQuery(const QString& className) : m_className(className) {}

    // The class's objects without constraint, as many as the backend gives by
    // default (it pages: the first hundred).
    void findObjectsInBackground(FindCompletion completion) const;
    // The object with that id; none (and no error) when no object has it.
    void getObjectInBackgroundWithId(const QString& objectId, GetCompletion completion) const;
    // The class's earliest made object; none (and no error) when it has none.
    void getFirstObjectInBackground(GetCompletion completion) const;

private:
    QString m_className;
};
