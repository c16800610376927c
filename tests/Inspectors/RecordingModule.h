#pragma once

#include <QStringList>
#include <functional>

// A module of the given kind that records, instead of doing, what the layout
// and source inspectors ask of it: its refreshes and restarts, and the page
// identifiers it is given (which it keeps, without building any page).
template <class Kind>
class RecordingModule : public Kind {
public:
    explicit RecordingModule(QStringList& log)
        : m_log(log)
    {
    }
    void refresh() override
    {
        m_log << "refresh";
        if (onRefresh)
            onRefresh();
    }
    void restartDataManager() override { m_log << "restartDataManager"; }
    void setPageTemplate(const QString& id) override
    {
        Kind::setMainPageIdentifier(id);
        m_log << "setPageTemplate " + id;
    }
    void setPageTemplateSecond(const QString& id) override
    {
        Kind::setSecondPageIdentifier(id);
        m_log << "setPageTemplateSecond " + id;
    }
    void setPageTemplateDetail(const QString& id) override
    {
        Kind::setDetailPageIdentifier(id);
        m_log << "setPageTemplateDetail " + id;
    }

    // Run at each refresh, to see what the inspector shows at that moment.
    std::function<void()> onRefresh;

protected:
    QStringList& m_log;
};
