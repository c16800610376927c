#include "Widgets/RemotePictureControl.h"

void RemotePictureControl::startLoadingDistantImageWithUrl(const QString& url)
{
    m_download.start(url, [this] { refresh(); });
}
