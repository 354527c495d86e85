# Shared by the test scripts: the error of a script as its error code and
# message, and the object texts the tests forge.
package require tcltest 2
namespace import -force ::tcltest::*

# {code message} of the script's error, {ok result} when it succeeds.
proc outcome {script} {
    if {[catch {uplevel 1 $script} message options]} {
        return [list [dict get $options -errorcode] $message]
    }
    return [list ok $message]
}

# The text of an object with the handle's eight hex digits replaced.
proc forged {text digits} {
    return "_$digits[string range $text 9 end]"
}
