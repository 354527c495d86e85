#include "platform/mfc/DataExchange.h"

void CDataExchange::Fail() { throw CUserException(); }
