/*
 * Asks the relay to register again on each enable, and fires `ue` when the relay calls UEInveke.
 */
#include "publisher/OrvoEventByAnd.h"

#include "publisher/OrvoEventByAndMgr.h"

void OrvoEventByAnd::OnEnable() { OrvoEventByAndMgr::Ins()->Register(); }

void OrvoEventByAnd::UEInveke() { ue.Invoke(); }
