#include "Feeds/DataManager.h"

DataManager::DataManager(QObject* parent)
    : QObject(parent)
{
}

DataManager::~DataManager() = default;

void DataManager::load() {}
void DataManager::save() {}
void DataManager::reset() {}
void DataManager::start() {}

int DataManager::numberOfItemsInDataManager() const
{
    return int(m_items.size());
}

std::optional<QVariantMap> DataManager::itemSourceAtIndex(int index) const
{
    return itemAt(m_items, index);
}

std::optional<QVariantMap> DataManager::itemAt(const QVariantList& list, int index)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index).toMap();
}

DataManagerDelegate* DataManager::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void DataManager::setDelegate(DataManagerDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void DataManager::tellDataReceived()
{
    if (DataManagerDelegate* d = delegate())
        d->dataReceived(this);
}

void DataManager::tellFailed(const Error& error)
{
    if (DataManagerDelegate* d = delegate())
        d->dataManager(this, error);
}
