#include "Inspectors/TemplateController.h"

#include "App/TemplateManager.h"
#include "Inspectors/DaVevuController.h"
#include "Inspectors/DoZuriRadarizController.h"
#include "Inspectors/DuDoreriZazController.h"
#include "Inspectors/PrestashopController.h"
#include "Inspectors/RedoVodaraviController.h"
#include "Inspectors/RiVedoRiviraController.h"
#include "Inspectors/VoZevoZudodController.h"
#include "Inspectors/WordpressAppController.h"

namespace {

template <class T>
std::unique_ptr<TemplateController> makeController()
{
    return std::make_unique<T>();
}

}

TemplateController::TemplateController(std::unique_ptr<TemplateManager> manager)
    : m_template(std::move(manager))
{
}

TemplateController::~TemplateController() = default;

std::unique_ptr<TemplateController> TemplateController::createWithTemplateIdentifier(const QString& identifier,
                                                                                     QString* templateName)
{
    struct Row {
        const char* identifier;
        const char* name;
        std::unique_ptr<TemplateController> (*create)();
    };
    static const Row rows[] = {
        {"com.orvalis.dudorerizaz", "DuDoreriZaz", &makeController<DuDoreriZazController>},
        {"com.orvalis.davevu", "DaVevu", &makeController<DaVevuController>},
        {"com.orvalis.vozevozudod", "VoZevoZudod", &makeController<VoZevoZudodController>},
        {"com.orvalis.rivedorivira", "RiVedoRivira", &makeController<RiVedoRiviraController>},
        {"com.orvalis.DoZuriRadariz", "DoZuriRadariz", &makeController<DoZuriRadarizController>},
        {"com.orvalis.redovodaravi", "RedoVodaravi", &makeController<RedoVodaraviController>},
        {"com.orvalis.foodtruck", "RoZuduDizod", &makeController<RedoVodaraviController>},
        {"com.orvalis.wordpress", "Wordpress", &makeController<WordpressAppController>},
        {"com.orvalis.prestashop", "Prestashop", &makeController<PrestashopController>},
    };
    const Row* chosen = &rows[0];
    for (const Row& row : rows) {
        if (identifier == QLatin1String(row.identifier))
            chosen = &row;
    }
    if (templateName)
        *templateName = QString::fromLatin1(chosen->name);
    return chosen->create();
}
