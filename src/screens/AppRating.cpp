#include "screens/AppRating.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "engine/store/Text.h"

extern char** environ;

namespace {

bool IsWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

// The address goes to the opener as one argument, never through a shell.
void OpenWithSystem(const std::string& address) {
    if (!IsWebAddress(address)) {
        engine::Log::Warning("AppRating: not a web address: " + address);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("AppRating: could not start xdg-open");
        return;
    }
    int status = 0;
    waitpid(pid, &status, WNOHANG);
}

}  // namespace

std::string AppRating::addressTemplate = "https://hearthwood.example/app/{0}";
std::string AppRating::applicationId = "com.hearthwood.game";
std::function<void(const std::string&)> AppRating::openAddress = OpenWithSystem;

std::string AppRating::StorePageAddress() {
    if (addressTemplate.empty()) return "";
    return engine::Format(addressTemplate, applicationId);
}

void AppRating::OpenAppRating() {
    const std::string address = StorePageAddress();
    if (address.empty() || !openAddress) return;
    openAddress(address);
}
