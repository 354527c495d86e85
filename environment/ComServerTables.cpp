/*
 * Holds two constant tables of suite servers and returns them as spans over the whole static
 * arrays, which stay valid for the life of the program. The first has ten rows, all under the
 * drafter folder. The second has eight executable servers, most of them in the simulator's folder.
 * Registration walks each table in the order written, and the kind column alone chooses how a row
 * registers: one OCX row names a .dll file and is still run through REGSVR32. A product folder of
 * "../bin" steps out of the tools folder, so that row is looked for in the installation's bin
 * folder.
 */
#include "environment/ComServerTables.h"

namespace {

constexpr ComServerEntry kInprocServers[] = {
    {"DLL", "drafter", "kdxcore.dll", "InprocServer32", "E99F8E2D-A429-442D-8887-0D1EDAC50678"},
    {"DLL", "drafter", "kdxnetlist.dll", "InprocServer32", "E7CE1C47-2BAB-497F-88A0-35958DD343CB"},
    {"DLL", "drafter", "kdxprops.dll", "InprocServer32", "CC050F74-F72D-4C59-8337-9381EB759C2E"},
    {"DLL", "drafter", "kdxbridge.dll", "InprocServer32", "AAB71555-00C2-4A6B-8C62-3747F980B35E"},
    {"DLL", "drafter", "kdxscript.dll", "InprocServer32", "77B02842-C1B0-4D45-B2FC-F2FBA99038A1"},
    {"OCX", "drafter", "kdxview.ocx", "InprocServer32", "ECF6D6D5-9B95-4361-92DE-6DE2022CDF2B"},
    {"OCX", "drafter", "kdxgrid.ocx", "InprocServer32", "7A35EE0C-829A-43A5-8841-FE71764D5C03"},
    {"OCX", "drafter", "kdxtree.ocx", "InprocServer32", "D5BE943C-1BBB-462F-AEEB-B09507D681CC"},
    {"OCX", "drafter", "kdxpanel.dll", "InprocServer32", "EA7ED8D8-504B-41F6-AEA2-D30E1DFB99F0"},
    {"EXE", "drafter", "kdrafter.exe", "LocalServer32", "80EE1BBE-4427-42A3-91F8-06A7B8D35872"},
};

constexpr ComServerEntry kLocalServers[] = {
    {"EXE", "bin", "kvhub.exe", "LocalServer32", "65BE5E80-E440-48D9-953C-29E1D162FD6B"},
    {"EXE", "tevra", "tevrasim.exe", "LocalServer32", "05D772B6-2C08-4025-9C50-BB4C88C62CDB"},
    // The simulator's advanced-run server and waveform viewer stand-in,
    // installed beside the program in bin/ rather than in the simulator's
    // folder.
    {"EXE", "../bin", "corvant_waveview", "LocalServer32", "C1722A0A-9155-4914-A855-A0E3CBA37200"},
    {"EXE", "tevra", "vistel.exe", "LocalServer32", "69C9178E-493B-4FEB-85FA-FF26AD2FC20E"},
    {"EXE", "tevra", "tevraqueue.exe", "LocalServer32", "2A5041F3-78BA-4968-A5BF-70D993C915CE"},
    {"EXE", "tevra", "tevradata.exe", "LocalServer32", "59B4AACF-7ED8-45D7-B390-A0BBE2C23DC2"},
    {"EXE", "tevra", "tevramodel.exe", "LocalServer32", "E9C08862-654A-4F1C-AEF5-8919C81362CF"},
    // This program's simulation-manager link object.
    {"EXE", "tevra", "corvanta.exe", "LocalServer32", "AA70B0EC-BB4D-4D09-AF40-4E0241A00019"},
};

}  // namespace

std::span<const ComServerEntry> SuiteInprocServers() { return kInprocServers; }

std::span<const ComServerEntry> SuiteLocalServers() { return kLocalServers; }
