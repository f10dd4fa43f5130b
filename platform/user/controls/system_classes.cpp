// The list of the layer's own window classes: Edit, Button, Static and the message box's class.
#include "platform/user/controls/system_classes.h"

#include "platform/user/controls/button/button_control.h"
#include "platform/user/controls/edit/edit_class.h"
#include "platform/user/controls/message_box/message_box_class.h"
#include "platform/user/controls/static/static_control.h"

namespace layer::user {

void RegisterSystemClasses() {
    edit::RegisterEditClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterMessageBoxClass();
}

}  // namespace layer::user
