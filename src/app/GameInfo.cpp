// The game's name and version as shown in logs and the window title.
namespace hearthwood {
const char* GameName() { return "hearthwood"; }
}  // namespace hearthwood
