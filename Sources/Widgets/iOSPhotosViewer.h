#pragma once

#include "Canvas/iOSView.h"
#include "Widgets/iOSPhotosViewerViewDataSource.h"

#include <QObject>
#include <QPointer>
#include <memory>

class iOSPhotosViewerView;

// The thumbnails of a photo page, four a row, filled by the page's screen.
// The model is its view's data source and relays each question to its own
// source, held weakly: a screen that is gone gives no photos.
class iOSPhotosViewer : public iOSView, public iOSPhotosViewerViewDataSource {
public:
    // Frame as given (no default size), the fixed mask 55; ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Makes the model its view's source and redraws; the hidden flag is not applied.
    void refresh() override;

    std::shared_ptr<iOSPhotosViewerViewDataSource> dataSource() const { return m_dataSource.lock(); }
    // Callers send refresh() afterwards.
    void setDataSource(const std::shared_ptr<iOSPhotosViewerViewDataSource>& source) { m_dataSource = source; }
    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }

    iOSPhotosViewerView* photosViewerView() const;

    qint32 numberOfImages(iOSPhotosViewerView* view) override;
    Image photoViewerView(iOSPhotosViewerView* view, qint32 index) override;
    qint32 numberOfImages() override;
    Image imageAtIndex(qint32 index) override;

private:
    std::weak_ptr<iOSPhotosViewerViewDataSource> m_dataSource;
    QPointer<QObject> m_delegate;
};
