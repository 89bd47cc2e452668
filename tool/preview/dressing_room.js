// The dressing room: the chosen body wearing the chosen items, as the plug-in paints it. The page
// stacks the wardrobe's pictures, one per battler set in the body's palette, in the order
// planLayers gives; the plug-in's painting is binary (index 0 transparent, every other pixel
// replaces what is under it), so the stack shows exactly the painted poses. Everything shown comes
// from the data the tool wrote into the page, and every text goes in as text.
'use strict';

// The layers from the bottom up, as the plug-in orders them: every rule that matches the outfit,
// in the order the tool wrote them (the order the plug-in walks them), with the body's own battler
// set (null) just before the first rule of layer 0 or more, or on top when there is none. A rule
// matches when it names the outfit's body and, in its slot, the item worn there (0: nothing).
// Rules the page leaves out match no outfit it offers, and do not move the own set among those
// that match.
function planLayers(rules, outfit) {
  const layers = [];
  let ownPlanned = false;
  for (const rule of rules) {
    if (!ownPlanned && rule.layer >= 0) {
      layers.push(null);
      ownPlanned = true;
    }
    if (rule.bodies.includes(outfit.body) && rule.items.includes(outfit.items[rule.slot] ?? 0)) layers.push(rule);
  }
  if (!ownPlanned) layers.push(null);
  return layers;
}

function element(tag, text, className) {
  const made = document.createElement(tag);
  if (text !== undefined) made.textContent = text;
  if (className) made.className = className;
  return made;
}

// The slots as the form offers them.
function slotsOf(form) {
  return [...form.querySelectorAll('select[data-slot]')].map(select => ({
    code: Number(select.dataset.slot), name: select.name, keyword: select.dataset.keyword, select,
  }));
}

// Chooses the option the address asks for, or the first one, saying so when the page has no such
// option.
function choose(select, asked, what, problems) {
  select.selectedIndex = 0;
  if (asked === null) return;
  const value = /^-?\d+$/.test(asked) ? String(Number(asked)) : asked;
  const option = [...select.options].find(each => each.value === value);
  if (option) {
    select.value = value;
    return;
  }
  problems.push('The address asks for ' + what + ' ' + asked + ', which this page does not offer: it shows ' +
                select.options[0].text + '.');
}

// `#set=1&weapon=13&helmet=26&pose=3`: the body, each item worn (nothing is left out), the pose.
function addressOf(outfit, pose, slots) {
  const parts = ['set=' + outfit.body];
  for (const slot of slots)
    if (outfit.items[slot.code]) parts.push(slot.name + '=' + outfit.items[slot.code]);
  if (pose) parts.push('pose=' + pose);
  return '#' + parts.join('&');
}

// The pose the address asks for; pose 0 when it asks for none, or for one no battler set has.
function askedPose(asked, poses, problems) {
  const wanted = asked.get('pose');
  if (wanted === null) return 0;
  if (/^\d+$/.test(wanted) && Number(wanted) < poses) return Number(wanted);
  problems.push('The address asks for pose ' + wanted + ', which no battler set has: it shows pose 0.');
  return 0;
}

function chosenOutfit(form, slots) {
  const outfit = {body: Number(form.elements.set.value), items: {}};
  for (const slot of slots) outfit.items[slot.code] = Number(slot.select.value);
  return outfit;
}

function layerPicture(body, battlerSet, label) {
  const file = body.pictures[battlerSet];
  if (file === undefined) return null;
  const picture = element('img');
  picture.src = file;
  picture.alt = label;
  picture.title = label;
  return picture;
}

function titleOf(data, battlerSet) {
  const body = data.bodies.find(each => each.set === battlerSet);
  return body ? body.title : String(battlerSet);
}

function layerItem(data, body, layer, slots) {
  const item = element('li');
  item.dataset.set = layer ? layer.paints : body.set;
  item.dataset.line = layer ? layer.line : 0;
  if (!layer) {
    item.append('battler set ' + body.title + ' \u2014 the body\'s own battler set');
    return item;
  }
  const slot = slots.find(each => each.code === layer.slot);
  item.append('battler set ' + layer.paintsText + ' \u2014 rule line ' + layer.line + ' (layer ' + layer.layer +
              ', ' + (slot ? slot.keyword : layer.slot) + ')');
  if (data.lines[layer.line] !== undefined) item.append(' ', element('code', data.lines[layer.line]));
  for (const note of layer.notes[body.set] ?? []) item.append(element('p', note, 'note'));
  return item;
}

// What an item no rule paints on this body lacks: the rules that paint it on other bodies, with
// the row that adds this body, and the rows the plug-in drops that name it for this body.
function itemNote(data, body, slot, outfit) {
  const item = outfit.items[slot.code];
  const label = slot.select.options[slot.select.selectedIndex].text;
  const note = element('li');
  note.append(slot.name + ' ' + label + ': no rule paints it on battler set ' + body.title + '.');
  const more = element('ul');
  for (const rule of data.rules) {
    if (rule.slot !== slot.code || !rule.items.includes(item)) continue;
    const line = element('li');
    line.append('Rule line ' + rule.line + ' paints it on battler set' + (rule.bodies.length === 1 ? ' ' : 's ') +
                rule.bodies.map(set => titleOf(data, set)).join(', ') + '. ');
    if (rule.row) {
      const sets = [...rule.row.sets, body.set].join(';');
      line.append('To paint it on this body too, write that line as:', element('br'),
                  element('code', rule.row.before + '"' + sets + '"' + rule.row.after, 'row'));
    } else {
      line.append('To paint it on this body too, add ' + body.set + ' to its hero battler sets (column ' +
                  data.setsColumn + ').');
    }
    more.append(line);
  }
  for (const row of data.droppedRows) {
    if ((row.slot !== 0 && row.slot !== slot.code) || !row.items.includes(item) || !row.bodies.includes(body.set))
      continue;
    more.append(element('li', 'Line ' + row.line + ' names it for this body, but the plug-in drops that row' +
                              (row.why ? ': ' + row.why : '.')));
  }
  if (more.children.length) note.append(more);
  return note;
}

function show(data, room) {
  const form = room.querySelector('#outfit');
  const slots = slotsOf(form);
  const asked = new URLSearchParams(location.hash.slice(1));
  const problems = [];
  choose(form.elements.set, asked.get('set'), 'battler set', problems);
  for (const slot of slots) choose(slot.select, asked.get(slot.name), slot.name, problems);
  const pose = askedPose(asked, data.poses, problems);
  const outfit = chosenOutfit(form, slots);
  const body = data.bodies.find(each => each.set === outfit.body);
  const layers = planLayers(data.rules, outfit);

  room.querySelector('#problems').replaceChildren(...problems.map(problem => element('p', problem, 'note')));
  room.querySelector('#worn-by').textContent =
      body.wornBy.length ? 'drawn for ' + body.wornBy.join(', ') : 'no party member is drawn with it';
  room.querySelector('#left-out').replaceChildren(
      ...(body.rulesLeftOut ? [element('p', body.rulesLeftOut + ' more rules name this body than the wardrobe ' +
                                            'holds cells for: their layers are not shown here; vestaro preview ' +
                                            '--equip shows every layer of an outfit.', 'note')] : []));

  room.style.setProperty('--pose', pose);
  for (const [id, label] of [['pose-window', 'pose ' + pose], ['mirrored-window', 'mirrored pose ' + pose]]) {
    const pictures = layers.map(layer => layer
        ? layerPicture(body, layer.paints, label + ', battler set ' + layer.paintsText)
        : layerPicture(body, body.set, label + ', battler set ' + body.title));
    room.querySelector('#' + id).replaceChildren(...pictures.filter(picture => picture));
  }
  room.querySelector('#pose-number').textContent = pose;
  room.querySelector('#mirrored-number').textContent = pose;
  for (const link of room.querySelectorAll('.poses a')) {
    link.href = addressOf(outfit, Number(link.dataset.pose), slots);
    link.classList.toggle('chosen', Number(link.dataset.pose) === pose);
  }

  room.querySelector('#layers').replaceChildren(...layers.map(layer => layerItem(data, body, layer, slots)));
  const bare = slots.filter(
      slot => outfit.items[slot.code] !== 0 && !layers.some(layer => layer && layer.slot === slot.code));
  room.querySelector('#item-notes').replaceChildren(...bare.map(slot => itemNote(data, body, slot, outfit)));
  room.querySelector('#address').href = addressOf(outfit, pose, slots);
}

function startDressingRoom() {
  document.getElementById('needs-script').hidden = true;
  const room = document.getElementById('room');
  const data = JSON.parse(document.getElementById('dressing-room-data').textContent);
  if (!data.bodies.length) return;
  const form = room.querySelector('#outfit');
  const slots = slotsOf(form);
  // The address carries the choice: a change goes through it, so that it can be bookmarked.
  form.addEventListener('change', () => {
    const pose = askedPose(new URLSearchParams(location.hash.slice(1)), data.poses, []);
    location.replace(addressOf(chosenOutfit(form, slots), pose, slots));
  });
  form.addEventListener('submit', event => event.preventDefault());
  window.addEventListener('hashchange', () => show(data, room));
  room.hidden = false;
  show(data, room);
}

startDressingRoom();
