// The resource tables as data. Labels that the string table holds are
// referred to by their id, never written twice.
#include "resources/game_resources.h"

#include "platform/resource_registry.h"

namespace resources {
namespace {

using platform::DialogResource;
using platform::MenuItemResource;
using platform::MenuResource;
using platform::SoftKeyBarResource;
using platform::SoftKeyButtonResource;
using platform::StringResource;

// Holds the strings, menus, soft-key bars and screen dialog as constant tables joined by ids, and
// hands them over as one ResourceSet. Items and buttons name their labels by string id, and a bar
// and its menu share one IDR number, so a change to a bar usually touches both tables. Everything
// is built at compile time; RegisterGameResources has to run before the resource calls can find
// any of it.
constexpr StringResource kStrings[] = {
    {IDS_APP_TITLE, L"Trafikon"},
    {IDS_HELP_DRUGS,
     L"Left/Right button to navigate between \"Drugs for sale\" and \"Your Drugs\". Up/Down button to select the "
     L"drug to buy/sell."},
    {IDS_HELP_GUNS,
     L"Left/Right button to navigate between \"Guns for sale\" and \"Your Guns\". Up/Down button to select the gun "
     L"to buy/sell."},
    {IDS_HELP_MAIN,
     L"Press Enter button to Jet, Left button for Guns Shop, Up button to buy/sell drugs, Right button for Finance "
     L"and Down button for Hospital. Depending on current location, letter F, G or H will appear below the Health "
     L"bar to indicate the Finance, Guns or Hospital option is enabled."},
    {IDS_FILE, L"File"},
    {IDS_OK, L"OK"},
    {IDS_CANCEL, L"Cancel"},
    {IDS_CLEAR, L"Clear"},
    {IDS_HELP, L"Help"},
    {IDS_RUN, L"Run"},
    {IDS_STAY, L"Stay"},
    {IDS_JET, L"Jet"},
    {IDS_END_GAME, L"End Game"},
};

// The type of the second argument picks the overload: a string id leaves the text null, while a
// literal leaves the id 0. Item(IDM_HELP, IDS_HELP) gives command 40054 with label 40028.
constexpr MenuItemResource Item(UINT command, UINT textId) { return {command, textId, nullptr, false, {}}; }
constexpr MenuItemResource Item(UINT command, const wchar_t* text) { return {command, 0, text, false, {}}; }
constexpr MenuItemResource kSeparator{0, 0, nullptr, true, {}};

constexpr MenuItemResource kFileItems[] = {
    Item(IDM_NEW, L"New..."),  Item(IDM_HIGH_SCORES, L"High Scores"),
    Item(IDM_SOUNDS, L"Sounds"), Item(IDM_HELP, IDS_HELP),
    Item(IDM_ABOUT, L"About"), kSeparator,
    Item(IDM_EXIT, L"Exit"),
};
// The order counts: "File" is at index 1, the popup number its soft key in kMainButtons refers to.
// It has command 0 here because it opens kFileItems.
constexpr MenuItemResource kMainMenu[] = {Item(IDM_JET, IDS_JET), {0, IDS_FILE, nullptr, false, kFileItems}};
constexpr MenuItemResource kOkCancelMenu[] = {Item(IDM_OK, IDS_OK), Item(IDM_CANCEL, IDS_CANCEL)};
// The label is the shared IDS_OK, but the command is IDM_SCORES_OK (40016) and not IDM_OK (40011),
// so a handler can tell the two apart.
constexpr MenuItemResource kOkClearMenu[] = {Item(IDM_SCORES_OK, IDS_OK), Item(IDM_CLEAR, IDS_CLEAR)};
// Help on the soft key sends IDM_HELP_SOFTKEY, a different command from IDM_HELP in the File menu,
// under the same label.
constexpr MenuItemResource kOkHelpMenu[] = {Item(IDM_OK, IDS_OK), Item(IDM_HELP_SOFTKEY, IDS_HELP)};
constexpr MenuItemResource kOkMenu[] = {Item(IDM_OK, IDS_OK)};
constexpr MenuItemResource kStayRunMenu[] = {Item(IDM_STAY, IDS_STAY), Item(IDM_RUN, IDS_RUN)};
constexpr MenuItemResource kEndGameMenu[] = {Item(IDM_END_GAME, IDS_END_GAME)};

constexpr MenuResource kMenus[] = {
    {IDR_MAIN_BAR, kMainMenu},     {IDR_OK_CANCEL_BAR, kOkCancelMenu}, {IDR_OK_CLEAR_BAR, kOkClearMenu},
    {IDR_OK_HELP_BAR, kOkHelpMenu}, {IDR_OK_BAR, kOkMenu},            {IDR_STAY_RUN_BAR, kStayRunMenu},
    {IDR_END_GAME_BAR, kEndGameMenu},
};

// A plain button sends its command: the false and the -1 mean that it opens no popup.
constexpr SoftKeyButtonResource Button(UINT command, UINT label) { return {command, label, false, -1}; }

// "File" opens popup 1 of its menu, the one after "Jet".
constexpr SoftKeyButtonResource kMainButtons[] = {Button(IDM_JET, IDS_JET), {IDM_FILE, IDS_FILE, true, 1}};
// These repeat the commands and labels of kOkCancelMenu in the same order; change both together,
// as with the other pairs below.
constexpr SoftKeyButtonResource kOkCancelButtons[] = {Button(IDM_OK, IDS_OK), Button(IDM_CANCEL, IDS_CANCEL)};
constexpr SoftKeyButtonResource kOkClearButtons[] = {Button(IDM_SCORES_OK, IDS_OK), Button(IDM_CLEAR, IDS_CLEAR)};
constexpr SoftKeyButtonResource kOkHelpButtons[] = {Button(IDM_OK, IDS_OK), Button(IDM_HELP_SOFTKEY, IDS_HELP)};
constexpr SoftKeyButtonResource kOkButtons[] = {Button(IDM_OK, IDS_OK)};
constexpr SoftKeyButtonResource kStayRunButtons[] = {Button(IDM_STAY, IDS_STAY), Button(IDM_RUN, IDS_RUN)};
constexpr SoftKeyButtonResource kEndGameButtons[] = {Button(IDM_END_GAME, IDS_END_GAME)};

// Each id here also appears in kMenus.
constexpr SoftKeyBarResource kBars[] = {
    {IDR_MAIN_BAR, kMainButtons},       {IDR_OK_CANCEL_BAR, kOkCancelButtons}, {IDR_OK_CLEAR_BAR, kOkClearButtons},
    {IDR_OK_HELP_BAR, kOkHelpButtons},  {IDR_OK_BAR, kOkButtons},             {IDR_STAY_RUN_BAR, kStayRunButtons},
    {IDR_END_GAME_BAR, kEndGameButtons},
};

// WS_POPUP | WS_BORDER | DS_SETFONT, at 0,0, 123 x 167 dialog units, 9-point Tahoma.
constexpr DLGTEMPLATEW kScreenTemplate{WS_POPUP | WS_BORDER | DS_SETFONT, 0, 0, 0, 0, 123, 167, L"", 9, L"Tahoma"};
// 0x80000000, 0x00800000 and 0x40 together; the build stops if one of the style constants gets
// another value.
static_assert(kScreenTemplate.style == 0x80800040u);
// The number 105 is also IDS_HELP_GUNS, which does not clash because dialogs and strings are in
// separate tables.
constexpr DialogResource kDialogs[] = {{IDD_SCREEN, &kScreenTemplate}};

constexpr platform::ResourceSet kResources{kStrings, kMenus, kBars, kDialogs};

}  // namespace

// The address stays valid for the whole run, because kResources has static storage.
void RegisterGameResources() { platform::RegisterResources(&kResources); }

}  // namespace resources
