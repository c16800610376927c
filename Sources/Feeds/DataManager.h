#pragma once

#include "Feeds/DataManagerDelegate.h"
#include "Feeds/DataManagerKeys.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The base of the content data managers: one per content module, owning the
// module's list of item dictionaries. A service's manager overrides the six
// list operations over its own list and reports through the delegate.
//
// The delegate is not owned: the module owns its manager, so an owning
// reference back would keep both alive forever. A delegate that is a QObject
// is watched and counts as absent once destroyed.
class DataManager : public QObject {
    Q_OBJECT
public:
    explicit DataManager(QObject* parent = nullptr);
    ~DataManager() override;

    // Replace the list by the cache file's items (empty when there is none).
    virtual void load();
    // Write the list to the cache file.
    virtual void save();
    // Empty the list in memory; the cache file stays until the next save.
    virtual void reset();
    // Fetch the service, merge, save and tell the delegate.
    virtual void start();

    virtual int numberOfItemsInDataManager() const;
    // Nothing for a negative position or one past the list.
    virtual std::optional<QVariantMap> itemSourceAtIndex(int index) const;

    QVariantList items() const { return m_items; }
    void setItems(const QVariantList& items) { m_items = items; }

    DataManagerDelegate* delegate() const;
    void setDelegate(DataManagerDelegate* delegate);

protected:
    // Tell the delegate, when there is one still alive.
    void tellDataReceived();
    void tellFailed(const Error& error);

    // The item of a list at a position, for the overrides of itemSourceAtIndex.
    static std::optional<QVariantMap> itemAt(const QVariantList& list, int index);

private:
    QVariantList m_items;
    DataManagerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
