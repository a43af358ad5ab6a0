// The framework's globals: the shared resources, the status line and the sound slots.
#include "framework.h"

int desktop_hz = 0;
std::string version_string;
std::string status_message;
std::string bottom_message;

Image pointer_image;
Image hotspot_image;
Font font24;
Font font36, font25, font20;
ObjectList<button_type> button_list;
Image button_image, button_right_image;
Image button50_image, button50_right_image;
Image button30_image, button30_right_image;
Image backup_image;
Timer event_timer;
Font help_font;

Sound click_sound, chimes_sound, beep_sound, magic_sound;
Sound bounce_sound, ping_sound, fail_sound, glass_sound;
