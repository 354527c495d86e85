# Runs the package's test scripts in a plain tclsh that loads the module:
#   tclsh8.6 all.tcl <folder of libcorvanta.so and pkgIndex.tcl>
# The exit status is 1 when a test failed. The same scripts run inside the
# test program (PackageScriptsTest.cpp), where the package is linked in.
package require tcltest 2
lappend auto_path [lindex $argv 0]
if {[package require corvanta] ne "0.0"} {
    puts stderr "package require corvanta gave the wrong version"
    exit 1
}
::tcltest::configure -verbose e
set failed 0
foreach file [lsort [glob -directory [file dirname [info script]] *.test]] {
    puts "== [file tail $file]"
    source $file
}
set failed $::tcltest::numTests(Failed)
::tcltest::cleanupTests
exit [expr {$failed > 0}]
