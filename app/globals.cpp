// Storage of the process-wide variables, at their start-of-process values.
#include "app/globals.h"

eng::Size ResolutionSize;
float Device_Resosultion_Height = 0;
int32_t LEVEL_NO = 0;
int32_t open_check = 0;
bool RateUsManage = false;
int32_t Bathroom_Clean_var = 0;
int32_t Wash_Basin_Clean_Var = 0;
