// Validates every .glb file of a folder with the Khronos glTF validator:
//
//   node validate.js MODELS_DIR
//
// prints one line per file (its errors, warnings and infos as counted by the validator), then
// each error with its JSON pointer, and exits 1 when any file has an error or none was found.
'use strict';

const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function main() {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node validate.js MODELS_DIR');
    return 2;
  }
  const files = fs.readdirSync(folder).filter((f) => f.endsWith('.glb')).sort();
  let failed = 0;
  for (const file of files) {
    const bytes = new Uint8Array(fs.readFileSync(path.join(folder, file)));
    const report = await validator.validateBytes(bytes, { uri: file, maxIssues: 100 });
    const { numErrors, numWarnings, numInfos } = report.issues;
    console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings, ${numInfos} infos`);
    for (const m of report.issues.messages) {
      if (m.severity === 0) console.log(`  ${m.code} at ${m.pointer || '/'}: ${m.message}`);
    }
    if (numErrors > 0) failed += 1;
  }
  if (files.length === 0) console.log('no .glb file in ' + folder);
  console.log(`${files.length - failed} passed, ${failed} failed`);
  return failed > 0 || files.length === 0 ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error);
  process.exit(1);
});
