#pragma once
// The game's enumerations. Saves and tables store the numbers; scenes, sprites,
// menu buttons and tokens in the data use the member names as text, so both the
// names (case included) and the values are fixed. A number that is not a member
// stays a number; its name (engine::EnumName) is empty.
#include <optional>

#include "engine/base/Enum.h"

// Every scene; a member's name is its scene's name. None, Event, Etc,
// CharacterScene and Max mark ranges and have no scene.
ENGINE_ENUM(SceneType, int,
            None = 0, Title = 1, Title_Start = 2, Home = 3, Room = 4, RoomCooking = 5, RoomEat = 6,
            Farm = 7, FarmPotato = 8, FarmCarrot = 9, FarmBean = 10, WheatField = 11,
            WheatGathering = 12, WheatSmashing = 13, Windmill = 14, CrossRoad = 15, EastWay = 16,
            Forest = 17, ForestEast = 18, ForestWest = 19, ForestRaccoon = 20, ForestMushroom = 21,
            ForestCircle = 22, ForestTrees = 23, ForestHoney = 24, MagicGate = 25, Stream = 26,
            StreamFishing = 27, Bridge = 28, Garden = 29, RabbitHome = 30, ForestCafe = 31,
            CafeRoom = 32, CafeRoomEat = 33, CafeRoomServing = 34, CafeKitchen = 35,
            CafeCooking = 36, BallPlay = 37, VillageEnter = 38, VillageTown = 39,
            VillageMansion = 40, MansionHall = 41, VillageTown2 = 42, VillageStore = 43,
            VillageBakery = 44, VillageGranmaHome = 45, ForestMeeting_01 = 46, ForestPicnic = 47,
            AnneHome = 48, ForestMeeting_02 = 49, ForestFestival = 50, CrossRoadFestival = 51,
            GardenEnding = 52, Event = 100, Event_Past_01 = 101, Event_Past_02 = 102,
            Event_Past_03 = 103, Event_Past_04 = 104, Event_Past_05 = 105, Event_Past_06 = 106,
            Event_Past_07 = 107, Etc = 200, CharacterScene = 201, Max = 202)

// Every character; the lower-case name is the portrait sprite. Voza_Npc and
// Vezez_Npc are the two heroes appearing as townspeople.
ENGINE_ENUM(CharacterType, int,
            None = 0, Vezez = 1, Voza = 2, Jose = 3, Coco = 4, Fuchsia = 5, Jean = 6, Anne = 7,
            Franky = 8, Micheal = 9, Jack = 10, Edward = 11, Ruby = 12, Chichi = 13, Daisy = 14,
            Baron = 15, Vivi = 16, Alain = 17, Joy = 18, LittleFuchsia = 19, Yoyo = 20,
            Zoredo = 21, NpcMax = 22, Voza_Npc = 23, Vezez_Npc = 24, Max = 25)

// Kind of an item: which inventory page and food list show it.
ENGINE_ENUM(ItemType, int, None = 0, Ingredient = 1, Food = 2, Quest = 3, Furniture = 4)

// The twelve ingredients; the lower-case name is the ingredient's icon sprite.
ENGINE_ENUM(IngredientType, int,
            None = 0, Potato = 1, Carrot = 2, Fruits = 3, Wheat = 4, Seafood = 5, Bean = 6,
            Spicy = 7, Honey = 8, Mushroom = 9, Cheese = 10, Tomato = 11, Egg = 12, Max = 13)

// Item id of each ingredient: 100100 plus its IngredientType value, same names.
ENGINE_ENUM(IngredientItemId, int,
            Potato = 100101, Carrot = 100102, Fruits = 100103, Wheat = 100104, Seafood = 100105,
            Bean = 100106, Spicy = 100107, Honey = 100108, Mushroom = 100109, Cheese = 100110,
            Tomato = 100111, Egg = 100112)

// Text id of each ingredient's name: 1000 plus its IngredientType value, same names.
ENGINE_ENUM(IngredientNameText, int,
            Potato = 1001, Carrot = 1002, Fruits = 1003, Wheat = 1004, Seafood = 1005, Bean = 1006,
            Spicy = 1007, Honey = 1008, Mushroom = 1009, Cheese = 1010, Tomato = 1011, Egg = 1012)

// A dish's recipe grade and the player's cooking grade.
ENGINE_ENUM(FoodGrade, int, None = 0, Basic = 1, Expert = 2, Master = 3, Special = 4, Max = 5)

// Colour grade of an item's name (the item table holds it as a plain int).
ENGINE_ENUM(ItemGrade, int, Normal = 0, Green = 1, Blue = 2, Yellow = 3)

// How a quest is cleared; 6 and 14 are not used.
ENGINE_ENUM(QuestClearType, int,
            None = 0, MoveLocation = 1, GainIngredient = 2, GainItem = 3, StoryTrigger = 4,
            EatFood = 5, GiveIngredient = 7, GiveItem = 8, TalkNpc = 9, ForestEnergy = 10,
            MultyTrigger = 11, WaitCustomer = 12, FindFavorFood = 13, GainSilver = 15,
            GainWood = 16, GainRecipe = 17, CookingFood = 18, GiveWood = 19,
            GainBigIngredient = 20, MultiGainItem = 21, GiveEnergy = 22, InviteCustomer = 23,
            TriggerCount = 24, MultiGiveItem = 25, CookingFoodGrade = 26, ServingFoodGrade = 27,
            DiscoverFavorFood = 28, BuyEdwardShopItem = 29)

// None: the clear popup opens and the player closes it; Hide: cleared without it.
ENGINE_ENUM(ClearDialogType, int, None = 0, Hide = 1)

// The quest table's QuestType column; nothing reads it.
ENGINE_ENUM(QuestType, int, Normal = 1)

// Kind of a dialogue line: talk box, chat bubble, or a caption at one of three heights.
ENGINE_ENUM(StoryType, int, TalkBox = 0, ChatMessage = 1, CaptionBottom = 2, CaptionMiddle = 3,
            CaptionTop = 4)

// Where a story event code came from; Cheat is declared and never sent.
ENGINE_ENUM(TriggerSource, int, Story = 0, QuestClear = 1, Cheat = 99)

// The one-time story flags of the quest record; None is no flag.
ENGINE_ENUM(SpecialEventType, int,
            None = 0, Tutorial_FarmBeanEnd = 1, Tutorial_CafeRoomRestComplete = 2,
            Tutorial_ForestCafeIntro = 3, Tutorial_StreamFishing = 4, Quest67_Forest = 5,
            Quest67_CrossRoad = 6, Quest67_Garden = 7, Quest67_Past07 = 8, Quest67_End = 9,
            Quest69_Start = 10, MagicGate_Event = 11, Quest83_Picnic = 12, Quest84_BigFish = 13,
            Quest89_Rebirth = 14, Quest89_Franky = 15, Quest89_RabbitHome = 16,
            Quest92_RabbitHome = 17, Quest94_DaisyRemember = 18, Quest94_FuchsiaCome = 19,
            Quest97_BerryBasket = 20, Quest97_PastEnd = 21, Quest106_EndEvent = 22,
            Quest113_YoYoTalk = 23, Quest115_YoyoBirth = 24, Quest115_Waiting = 25,
            Quest115_BirthBaby = 26, Quest116_Chat = 27, Quest122_Chat = 28, Quest133_Start = 29,
            Quest135_JoyHome = 30, Quest136_Fruit = 31, Quest139_Start = 32, Quest139_Pastel = 33,
            Quest139_Drawing = 34, Quest144_Start = 35, Quest150_Town = 36, Quest150_Home = 37,
            Quest150_EastWay = 38, Quest150_VillageMansion = 39, Quest150_CrossRoad = 40,
            Festival_Dinner_01 = 41, Festival_Dinner_02 = 42, Festival_Dinner_03 = 43,
            Festival_Dinner_End = 44, Ending_After01 = 45, Ending_After02 = 46,
            Ending_After03 = 47, Ending_After04 = 48, Ending_After05 = 49)

// Menu-bar (1 to 60) and side-menu (100 to 107) buttons that the story unlocks;
// each button object is named after its member.
ENGINE_ENUM(ShortcutType, int,
            None = 0, Home = 1, Room = 2, RoomOut = 3, Farm = 4, FarmPotato = 5, FarmCarrot = 6,
            FarmBean = 7, FarmEnd = 8, WheatField = 9, WheatGathering = 10, WheatGatheringEnd = 11,
            WheatSmashing = 12, CrossRoad = 13, EastWay = 14, Forest = 15, ForestEast = 16,
            ForestWest = 17, ForestRaccoon = 18, ForestMushroom = 19, ForestTrees = 20,
            ForestHoney = 21, Stream = 22, StreamFishing = 23, StreamFishingEnd = 24, Garden = 25,
            MagicGate = 26, RoomRest = 27, RabbitHome = 28, RabbitHomeOut = 29, WaitCustomer = 30,
            EndServing = 31, ForestCafe = 32, CafeRoom = 33, CafeRoomOut = 34, CafeRoomEat = 35,
            CafeRoomEatEnd = 36, CafeKitchen = 37, CafeKitchenLeave = 38, CafeCooking = 39,
            CafeCookingEnd = 40, CafeOut = 41, VillageEnter = 42, VillageTown = 43,
            VillageTown2 = 44, VillageMansion = 45, VillageStore = 46, VillageBakery = 47,
            VillageGranmaHome = 48, MansionHall = 49, OpenCocoShop = 50, OpenRubyShop = 51,
            OpenAlainShop = 52, OpenEdwardShop = 53, OutCocoShop = 54, OutAlainShop = 55,
            OutGranmaHome = 56, OutMansion = 57, ForestRacconRest = 58, AnneHome = 59,
            AnneHomeOut = 60, SideMenu = 100, Inventory = 101, Recipe = 102, Minimap = 103,
            Achievements = 104, NpcBook = 105, Option = 106, Store = 107)

// The four shopkeepers' shops.
ENGINE_ENUM(StoreType, int, None = 0, Coco = 1, Ruby = 2, Alain = 3, Edward = 4)

// The saved weather.
ENGINE_ENUM(WeatherType, int, None = 0, Rain = 1, Wind = 2, HeavyRain = 3)

// The music tracks of the game manager's track list.
ENGINE_ENUM(BGMType, int,
            None = 0, Normal_BGM = 1, Rain = 2, WheatField = 3, Stream = 4, Farm = 5,
            WitchTheme = 6, Ending01 = 7, Ending02 = 8, Garden = 9, HeavyRain = 10, Past = 11,
            GardenEnding = 12, GardenEnding2 = 13, GardenEnding3 = 14, Nature = 15,
            Festival01 = 16, Festival02 = 17, EndingCredit = 18, Title = 19, Village = 20, Cafe = 21)

// The kind tag of a data-table asset. StoreExchange and WorkBook assets are passed over.
ENGINE_ENUM(JsonDataType, int,
            Item = 0, Cooking = 1, StringData = 2, StoreExchange = 3, Story = 4, Quest = 5,
            WorkBook = 6, NpcTalk = 7, ForestUpgrade = 8, NpcQuest = 9, Chatting = 10,
            NPCInfo = 11, RestorantUpgrade = 12, NPCCafeChat = 13, StoreInfo = 14)

// The achievements reported to the game-services account (no 0 member).
ENGINE_ENUM(AchievementType, int,
            Guest_10 = 1, Guest_50 = 2, Eat_50 = 3, Cook_50 = 4, Favor_10 = 5, Favor_48 = 6,
            Potato_100 = 7, Carrot_100 = 8, Bean_100 = 9, Grain_100 = 10, Fish_100 = 11,
            Fruits_100 = 12, Mushroom_100 = 13, Branch_100 = 14, Recipe_20 = 15, Recipe_73 = 16,
            EdwardStore_3 = 17, RubyStore_10 = 18, CocoStore_10 = 19, AlainStore_10 = 20,
            GameEnding = 21)

// Grade of a finished cafe service.
ENGINE_ENUM(ServiceGrade, int, Bad = 0, Normal = 1, Good = 2, Excellent = 3)

// Kind of a tappable gatherable.
ENGINE_ENUM(GatherType, int, Mushroom = 0, Wood = 1, Honey = 2)

// What choosing a dish on the food list does: eat it at home or serve it.
ENGINE_ENUM(FoodSelectMode, int, RoomEat = 0, RoomServe = 1)

// The member of `To` that has the same name as `from` (an ingredient's item id
// or name text is found by the ingredient's name); nullopt when there is none.
template <engine::DeclaredEnum To, engine::DeclaredEnum From>
std::optional<To> SameNamedMember(From from) {
    const std::string& name = engine::EnumName(from);
    if (name.empty()) return std::nullopt;
    return engine::EnumFromName<To>(name);
}
