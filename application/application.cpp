#include "application/application.h"

#include <clocale>

#include "common/log/norva_log.h"

namespace norva::pylon::main {

namespace {

constexpr const char* kInstanceKey = "norva_pylon";

}  // namespace

CApplication::CApplication(int& argc, char** argv) : CSingleInstanceApp(argc, argv, kInstanceKey)
{
    // Qt applied the system locale; printf-style numbers in keys and texts need "1.500000".
    std::setlocale(LC_NUMERIC, "C");
    init();
}

CApplication::~CApplication() = default;

void CApplication::init()
{
    setApplicationName("NorvaPylon");
    setApplicationVersion("1.0.0");
    setOrganizationName("Norva Holdings Group");
    initLog();
    connect(this, &CSingleInstanceApp::messageAvailable, this, &CApplication::slotMessageAvailable);
}

void CApplication::slotMessageAvailable(const QString& message)
{
    NLOG_INFO << "message from a second start: " << message;
}

}  // namespace norva::pylon::main
