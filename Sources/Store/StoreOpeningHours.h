#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The hours of one day in two periods. A weekly entry has a dayIndex (1 Monday
// to 7 Sunday) and an objectId; a dated entry has stringDate ("yyyyMMdd") and
// the offered times. Only the hour and minute of the bounds count; a null
// QDateTime is an unset bound.
// Entities are held through StoreOpeningHoursPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreOpeningHours {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& stringDate() const { return m_stringDate; }
    void setStringDate(std::optional<QString> value) { m_stringDate = std::move(value); }
    qint32 dayIndex() const { return m_dayIndex; }
    void setDayIndex(qint32 value) { m_dayIndex = value; }
    bool morningActive() const { return m_morningActive; }
    void setMorningActive(bool value) { m_morningActive = value; }
    bool afternoonActive() const { return m_afternoonActive; }
    void setAfternoonActive(bool value) { m_afternoonActive = value; }
    const QDateTime& morningBegin() const { return m_morningBegin; }
    void setMorningBegin(QDateTime value) { m_morningBegin = std::move(value); }
    const QDateTime& morningEnd() const { return m_morningEnd; }
    void setMorningEnd(QDateTime value) { m_morningEnd = std::move(value); }
    const QDateTime& afternoonBegin() const { return m_afternoonBegin; }
    void setAfternoonBegin(QDateTime value) { m_afternoonBegin = std::move(value); }
    const QDateTime& afternoonEnd() const { return m_afternoonEnd; }
    void setAfternoonEnd(QDateTime value) { m_afternoonEnd = std::move(value); }
    const std::optional<QVariantList>& morningTimes() const { return m_morningTimes; }
    void setMorningTimes(std::optional<QVariantList> value) { m_morningTimes = std::move(value); }
    const std::optional<QVariantList>& afternoonTimes() const { return m_afternoonTimes; }
    void setAfternoonTimes(std::optional<QVariantList> value) { m_afternoonTimes = std::move(value); }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_stringDate;
    qint32 m_dayIndex = 0;
    bool m_morningActive = false;
    bool m_afternoonActive = false;
    QDateTime m_morningBegin;
    QDateTime m_morningEnd;
    QDateTime m_afternoonBegin;
    QDateTime m_afternoonEnd;
    std::optional<QVariantList> m_morningTimes;
    std::optional<QVariantList> m_afternoonTimes;
};

using StoreOpeningHoursPtr = std::shared_ptr<StoreOpeningHours>;
