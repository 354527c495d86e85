/*
 * Supplies the rules and the sample XML that the integration and frame tests share. The constants
 * are the same values the tests pass to CZkPrmUIIntegration's constructor, and SampleRules fills
 * the reader's rules from them. As a result, the sample's commands 19000 to 19002 fall inside the
 * XML range, and the product check passes.
 */
#pragma once
// A small user-interface XML for the tests: two scopes, keys, a toolbar with
// a combo, a two-part and an offered-only button, XML commands with scripts.

#include "platform/uixml/ZkPrmUIReader.h"

namespace zk::testing {

// Both ends of the range count: 19000 and 20000 are XML commands, 20001 is not.
constexpr UINT kFirstXmlCommand = 19000;
constexpr UINT kLastXmlCommand = 20000;
// File is the first toolbar and has no id, so it gets this id; Hidden, the third and also without
// an id, gets kBaseId plus 2.
constexpr UINT kBaseId = 0xE800;
constexpr const char* kProduct = "Kelvo_TevraQX";

inline ZkPrmUIRules SampleRules() {
  ZkPrmUIRules rules;
  rules.product = kProduct;
  rules.firstCommand = kFirstXmlCommand;
  rules.lastCommand = kLastXmlCommand;
  rules.baseId = kBaseId;
  return rules;
}

// The tests depend on these cases: 57603 has only a tooltip and 19000 only a prompt. Ctrl+S goes
// to 57603 in Profile but to 19000 in Default. The Window popup holds only a Profile item, so it
// drops out of the Default menus. Hidden is not customisable. One bitmap is for menus only.
constexpr const char* kSampleXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<uixml product="Kelvo_TevraQX" version="1">
  <commands>
    <command id="57601" tooltip="Open" status="Open an existing profile"/>
    <command id="57603" tooltip="Save &amp; keep"/>
    <command id="19000" status="Say hello" action="set greeting hello"/>
    <command id="19001" action="run" enable="can" check="on"/>
    <command id="19002" status="Texts only"/>
  </commands>
  <menubar>
    <popup text="&amp;File">
      <item command="57601" text="&amp;Open..."/>
      <item command="57603" text="&amp;Save" scope="Profile"/>
      <separator/>
      <item command="57665" text="E&amp;xit"/>
    </popup>
    <popup text="&amp;Tools" scope="Profile">
      <item command="19000" text="&amp;Hello"/>
      <separator/>
      <popup text="&amp;More">
        <item command="19001" text="&amp;Run&#9;F9"/>
      </popup>
    </popup>
    <popup text="&amp;Window">
      <item command="57650" text="&amp;Cascade" scope="Profile"/>
    </popup>
  </menubar>
  <accelerators>
    <key key="Ctrl+O" command="57601"/>
    <key key="Ctrl+S" command="57603" scope="Profile"/>
    <key key="Ctrl+S" command="19000" scope="Default"/>
  </accelerators>
  <toolbars>
    <toolbar name="File" customisable="yes">
      <button command="57601"/>
      <separator/>
      <button command="57603"/>
    </toolbar>
    <toolbar name="Analysis" id="59397" dock="left" customisable="yes">
      <combo command="313" control="254" width="120" style="515" button-style="0x30000000"/>
      <split command="309" style="4"/>
      <button command="32887" shown="no"/>
    </toolbar>
    <toolbar name="Hidden">
      <button command="303"/>
    </toolbar>
  </toolbars>
  <bitmaps>
    <bitmap resource="128" width="16" height="15" for="toolbars">
      <image command="57601"/>
      <image command="57603"/>
    </bitmap>
    <bitmap resource="128" width="16" height="15" for="menus">
      <image command="19000"/>
    </bitmap>
  </bitmaps>
</uixml>
)";

}  // namespace zk::testing
