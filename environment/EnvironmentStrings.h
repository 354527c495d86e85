#pragma once
// String-table ids of the installation and configuration environment
// (resources/stringtable/environment.txt).

#define IDS_ENV_COPYRIGHT_NOTICE 63000
