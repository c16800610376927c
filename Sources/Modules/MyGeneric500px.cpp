/*
 * Builds the 500px photo screen and feeds its viewer. make puts the screen on the module's main
 * page, and startDataManager replaces any manager with a new one on the cache folder that reports
 * back to this screen. Counts and thumbnails come from the current manager, and nothing while none
 * exists.
 */
#include "Modules/MyGeneric500px.h"

#include "Feeds/FiveHundredspxManager.h"
#include "Modules/Module500px.h"

std::shared_ptr<MyGeneric500px> MyGeneric500px::make(Module500px* module)
{
    // Plain new is needed because the constructor is private, which std::make_shared cannot reach.
    std::shared_ptr<MyGeneric500px> screen(new MyGeneric500px);
    screen->initWithPage(module, module ? module->mainPageIdentifier() : QString());
    return screen;
}

// The manager goes first: its answers die with it.
MyGeneric500px::~MyGeneric500px() = default;

Module500px* MyGeneric500px::module() const
{
    return static_cast<Module500px*>(photosModule());
}

void MyGeneric500px::startDataManager()
{
    // Assigning the new manager releases the earlier one.
    m_fiveHundredManager = std::make_unique<FiveHundredspxManager>(cachePath());
    m_fiveHundredManager->setDelegate(this);
    m_fiveHundredManager->getUserFeed(module() ? module()->fiveHundredspxAccountName() : QString());
}

void MyGeneric500px::dropDataManager()
{
    m_fiveHundredManager.reset();
}

qint32 MyGeneric500px::numberOfImages()
{
    return m_fiveHundredManager ? m_fiveHundredManager->numberOfImages() : 0;
}

Image MyGeneric500px::imageAtIndex(qint32 index)
{
    return m_fiveHundredManager ? m_fiveHundredManager->thumbnailAtIndex(index) : Image();
}
