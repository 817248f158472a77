#include "screens/AppRating.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "engine/base/Log.h"
#include "engine/store/Text.h"

extern char** environ;

namespace {

bool IsWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

void OpenWithSystem(const std::string& address) {
    if (!IsWebAddress(address)) {
        engine::Log::Warning("AppRating: not a web address: " + address);
        return;
    }
    if (AppRating::StartOpener("xdg-open", address) == 0) engine::Log::Warning("AppRating: could not start xdg-open");
}

}  // namespace

std::string AppRating::addressTemplate = "https://hearthwood.example/app/{0}";
std::string AppRating::applicationId = "com.hearthwood.game";
std::function<void(const std::string&)> AppRating::openAddress = OpenWithSystem;

int AppRating::StartOpener(const std::string& program, const std::string& address) {
    // The address goes to the opener as one argument, never through a shell.
    std::string name = program;
    std::string arg = address;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
    // The opener may run for a while (a browser it hands over to, a prompt):
    // wait for it off the main thread, which must not block.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return static_cast<int>(pid);
}

std::string AppRating::StorePageAddress() {
    if (addressTemplate.empty()) return "";
    return engine::Format(addressTemplate, applicationId);
}

void AppRating::OpenAppRating() {
    const std::string address = StorePageAddress();
    if (address.empty() || !openAddress) return;
    openAddress(address);
}
