#pragma once
// Opens the app's page in the platform's store: the configured address
// template with the app's identifier in place of "{0}". Its opener also
// serves the HUD's other web pages.
#include <functional>
#include <string>

class AppRating {
public:
    AppRating() = delete;

    // The store-page address, with "{0}" for the app identifier.
    static std::string addressTemplate;
    // The platform's application id.
    static std::string applicationId;
    // Opens a web address; by default the system's opener, started without a
    // shell and only for http and https addresses. Tests replace it.
    static std::function<void(const std::string&)> openAddress;

    // The store page's address; "" when the template is empty.
    static std::string StorePageAddress();
    // Opens the store page unless its address is empty.
    static void OpenAppRating();

    // Starts `program` with the one argument `address`, without a shell, and
    // reaps the child once it ends so that no finished process is left
    // behind. The child's process id, or 0 when it could not be started.
    static int StartOpener(const std::string& program, const std::string& address);
};
