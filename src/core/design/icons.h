#pragma once
// The icon glyphs the application uses: code points of the Material Symbols Rounded font. The one
// table of them, so a test can check that the bundled font holds every glyph. Add new icons here
// (named after the symbol) and use them in QML as `Icon.Name`.

#include <QObject>
#include <QQmlEngine>

namespace Icons {
Q_NAMESPACE
QML_NAMED_ELEMENT(Icon)

enum Glyph {
    AccountCircle = 0xF20B,  // account_circle
    Add = 0xE145,  // add
    Apartment = 0xEA40,  // apartment
    Approval = 0xE982,  // approval
    ArrowBack = 0xE5C4,  // arrow_back
    ArrowDownward = 0xE5DB,  // arrow_downward
    ArrowDropDown = 0xE5C5,  // arrow_drop_down
    ArrowUpward = 0xE5D8,  // arrow_upward
    AspectRatio = 0xE85B,  // aspect_ratio
    AttachFile = 0xE226,  // attach_file
    BorderStyle = 0xE231,  // border_style
    Call = 0xF0D4,  // call
    Category = 0xE72C,  // category
    Chat = 0xE0C9,  // chat
    Check = 0xE668,  // check
    CheckCircle = 0xF0BE,  // check_circle
    CheckSmall = 0xF88B,  // check_small
    Checklist = 0xE6B1,  // checklist
    ChevronLeft = 0xE408,  // chevron_left
    ChevronRight = 0xE5CC,  // chevron_right
    Circle = 0xEF4A,  // circle
    Close = 0xE5CD,  // close
    DarkMode = 0xE51C,  // dark_mode
    Dashboard = 0xE871,  // dashboard
    Delete = 0xE92E,  // delete
    DoorFront = 0xEFFD,  // door_front
    DragHandle = 0xE25D,  // drag_handle
    Edit = 0xF097,  // edit
    Error = 0xF8B6,  // error
    ExpandMore = 0xE5CF,  // expand_more
    FilterList = 0xE152,  // filter_list
    Forum = 0xE8AF,  // forum
    Groups = 0xF233,  // groups
    Handshake = 0xEBCB,  // handshake
    Handyman = 0xF10B,  // handyman
    Hardware = 0xEA59,  // hardware
    Home = 0xE88A,  // home
    Image = 0xE3F4,  // image
    Inbox = 0xE156,  // inbox
    Info = 0xE88E,  // info
    Inventory2 = 0xE1A1,  // inventory_2
    Layers = 0xE53B,  // layers
    LightMode = 0xE518,  // light_mode
    Link = 0xE250,  // link
    Lock = 0xE899,  // lock
    Logout = 0xE9BA,  // logout
    Mail = 0xE159,  // mail
    Menu = 0xE5D2,  // menu
    Mic = 0xE31D,  // mic
    MoreVert = 0xE5D4,  // more_vert
    MotionSensorIdle = 0xE783,  // motion_sensor_idle
    Notifications = 0xE7F5,  // notifications
    Palette = 0xE3B7,  // palette
    PersonSearch = 0xF106,  // person_search
    PhotoCamera = 0xE412,  // photo_camera
    PhotoLibrary = 0xE413,  // photo_library
    PrecisionManufacturing = 0xF049,  // precision_manufacturing
    ProgressActivity = 0xE9D0,  // progress_activity
    Psychology = 0xEA4A,  // psychology
    Refresh = 0xE5D5,  // refresh
    RequestQuote = 0xF1B6,  // request_quote
    Route = 0xEACD,  // route
    Save = 0xE161,  // save
    Schedule = 0xEFD6,  // schedule
    Search = 0xEF7A,  // search
    SearchOff = 0xEA76,  // search_off
    Settings = 0xE8B8,  // settings
    Share = 0xE80D,  // share
    Star = 0xE838,  // star
    Straighten = 0xE41C,  // straighten
    TurnRight = 0xEBAB,  // turn_right
    ViewSidebar = 0xF114,  // view_sidebar
    Visibility = 0xE8F4,  // visibility
    VisibilityOff = 0xE8F5,  // visibility_off
    Warehouse = 0xEBB8,  // warehouse
    Weight = 0xE13D,  // weight
    WifiOff = 0xE648,  // wifi_off
    Copy = 0xE14D,  // content_copy
    Warning = 0xF083,  // warning
};
Q_ENUM_NS(Glyph)

}  // namespace Icons
